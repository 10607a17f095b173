// Linked with the whole of one layer and only the layers below it: the
// program does nothing, but its link fails on any call the wrong way.
int main() { return 0; }
