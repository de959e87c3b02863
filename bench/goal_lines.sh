# The goal lines of bench/run, sourced by it and by bench/smoke's check of
# them. Figures are "name: value" lines in the file $figures.
#   fig NAME                 the value of figure NAME, "n/a" when none
#   goal NAME VALUE OP TARGET [UNIT]
#                            prints "goal NAME: VALUE (target OP TARGET): met"
#                            or "NOT MET" (also for a value not measured) and
#                            sets failed=1 when not met; OP is <= or >=
#   ratio A B                A / B, "n/a" when either is or B is 0
failed=${failed:-0}
fig() { awk -v k="$1:" '$1 == k {v=$2} END {print (v == "" ? "n/a" : v)}' "$figures"; }
goal() {
  local name=$1 value=$2 op=$3 target=$4 unit=${5:-}
  local verdict shown_unit=$unit
  if [[ $value == n/a || -z $value ]]; then
    verdict="NOT MET (not measured)"
    value="n/a"
    shown_unit=""
  elif awk -v v="$value" -v t="$target" -v op="$op" \
    'BEGIN {exit !((op == "<=") ? (v <= t) : (v >= t))}'; then
    verdict="met"
  else
    verdict="NOT MET"
  fi
  [[ $verdict == met ]] || failed=1
  printf 'goal %s: %s%s (target %s %s%s): %s\n' "$name" "$value" "$shown_unit" "$op" "$target" \
    "$unit" "$verdict"
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {if (a == "n/a" || b == "n/a" || b == 0) print "n/a"; else printf "%.2f\n", a / b}'; }
