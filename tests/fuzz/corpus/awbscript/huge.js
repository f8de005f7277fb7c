function CreateAwb(n) { return 'x'.repeat(1 << 20); }
function CheckValidity(n) { return null; }
