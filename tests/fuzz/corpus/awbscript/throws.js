function CreateAwb(n) { throw new Error(n); }
function CheckValidity(n) { return n.length; }
