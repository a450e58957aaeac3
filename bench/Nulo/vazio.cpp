// A process that does nothing: the floor under the launch's benchmark, linked with the same shared
// libraries as the application (bench/CMakeLists.txt).
int main() {
  return 0;
}
