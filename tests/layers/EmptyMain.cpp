// SPDX-License-Identifier: MIT
// The entry point of a program that only links a layer's library whole.
int main() { return 0; }
