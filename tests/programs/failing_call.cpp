// Preloaded into a real program, this makes one of the library's calls report failure. It serves
// for the failures that no setting can bring about.
extern "C" int FAILING_CALL() {
    return -1;
}
