function CreateAwb(n { return n }
