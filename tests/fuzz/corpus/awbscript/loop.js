function CreateAwb(n) { for (;;) {} }
