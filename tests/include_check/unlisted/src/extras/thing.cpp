// Defines one global integer, which starts at zero through static initialization.
int thing;
