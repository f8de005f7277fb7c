// Su Da numbers: "SD" and ten digits, counted up one by one.
function CreateAwb(n) {
  var m = /^SD(\d{10})$/.exec(n);
  if (!m) return null;
  var d = String(parseInt(m[1], 10) + 1);
  if (d.length > 10) return null;
  while (d.length < 10) d = '0' + d;
  return 'SD' + d;
}
function CheckValidity(n) { return /^SD\d{10}$/.test(n); }
