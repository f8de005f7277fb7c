// EMS numbers: two letters, an eight-digit serial, its check digit
// (weights 8 6 4 2 3 5 9 7, eleven less the sum modulo eleven; 10 is 0 and
// 11 is 5) and "CN".
var weights = [8, 6, 4, 2, 3, 5, 9, 7];
function CheckDigit(serial) {
  var sum = 0;
  for (var i = 0; i < 8; i++)
    sum += weights[i] * (serial.charCodeAt(i) - 48);
  var c = 11 - sum % 11;
  return c == 10 ? 0 : c == 11 ? 5 : c;
}
function CheckValidity(n) {
  var m = /^[A-Z]{2}(\d{8})(\d)CN$/.exec(n);
  return m != null && CheckDigit(m[1]) == Number(m[2]);
}
function CreateAwb(n) {
  var m = /^([A-Z]{2})(\d{8})\dCN$/.exec(n);
  if (!m) return null;
  var s = String(parseInt(m[2], 10) + 1);
  if (s.length > 8) return null;
  while (s.length < 8) s = '0' + s;
  return m[1] + s + CheckDigit(s) + 'CN';
}
