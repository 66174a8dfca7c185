# Sourced by the test scripts that drive real programs.
# wait_for SECONDS COMMAND [ARGS...]: polls the command every 0.1 s until it
# succeeds (status 0) or the seconds pass (status 1).
wait_for() {
  local seconds=$1
  shift
  local end=$((SECONDS + seconds))
  until "$@"; do
    [ $SECONDS -ge $end ] && return 1
    sleep 0.1
  done
}
