# Sourced by the scripts that run the game under X: takes a picture of the game's 640 x 360 window and compares
# it with a golden one. Sets `window` to the window's id; fails when more than one pixel in 200 differs.
window_matches_golden() {
  local golden=$1 shot=$2
  window=$(xdotool search --sync --name '^Kestrune$' | head -1)
  xdotool mousemove 0 0
  sleep 0.5  # a few frames of the menu
  import -window "$window" "$shot"
  local different limit=$((640 * 360 / 200))
  different=$(compare -metric AE -fuzz 3% "$golden" "$shot" null: 2>&1 || true)
  echo "pixels differing from the golden picture: $different (limit $limit)"
  [[ $different =~ ^[0-9]+$ ]] && ((different <= limit))
}
