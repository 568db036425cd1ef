# Sourced by the Windows end-to-end cases.
# wait_for SECONDS COMMAND...: runs the command every 0.2 s until it succeeds; fails when it
# has not within SECONDS.
wait_for() {
    local until=$((SECONDS + $1))
    shift
    until "$@"; do
        ((SECONDS < until)) || return 1
        sleep 0.2
    done
}
