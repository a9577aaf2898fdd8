# The demo keeps its slips to show --check; these lines mend them, so the demo gives no warning:
# the empty flag and phone answers get theirs, and the answers cut to their columns are shortened
# to what the list shows (the list stays the same). Use: sed -i -f mend-demo.sed ANSWER05.00?
s/^\[Ref:016\] \r$/[Ref:016] N\r/
s/^\[Ref:010\]\r$/[Ref:010] 508-555-0150\r/
s/^\(\[Ref:009\] Northfold Kingdom Comput\)er Users Group\r$/\1\r/
s/^\(\[Ref:011\] Lanternlight BBS 3\)\.0\r$/\1\r/
s/^\(\[Ref:024\] The largest collection of desktop, windowing and DOS programming util\).*\r$/\1\r/
