// The program of the include.links_alone check: it only has to link.
int main() {
  return 0;
}
