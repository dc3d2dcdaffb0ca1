// The start-up checks that this library stands beside the program; it exports
// nothing the plug-in scan would bind.
extern "C" int kovriWebPresent()
{
    return 1;
}
