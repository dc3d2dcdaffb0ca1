// The holiday and birthday editor; its exports come with the editor itself.
extern "C" int kovriTembralVersion()
{
    return 0;
}
