// A program made of one part of the simulated Mac and the parts it links, and nothing else. It
// never runs: the build links it to show that the part uses only what it declares.
int main() {
  return 0;
}
