// The aquarium calculator; its exports come with the calculator itself.
extern "C" int kovriAquariumVersion()
{
    return 0;
}
