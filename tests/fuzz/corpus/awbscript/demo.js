function CreateAwb(n) {
  var m = /^([A-Z]*)(\d+)$/.exec(n);
  if (!m) return null;
  var d = String(parseInt(m[2], 10) + 1);
  while (d.length < m[2].length) d = '0' + d;
  return m[1] + d;
}
function CheckValidity(n) { return /^A\d{4}$/.test(n); }
