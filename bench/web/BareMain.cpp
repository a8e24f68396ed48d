// The page's start-up baseline: an Emscripten program that only returns from main.
int main() {
    return 0;
}
