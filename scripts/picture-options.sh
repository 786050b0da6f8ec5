# The options of the screenshot scripts, sourced by them:
#   read_picture_options DEFAULT_PNG "$@"
# sets dpi (--dpi PIXELS_PER_INCH, 96 unless given) and out (--output PNG, DEFAULT_PNG unless
# given), and leaves the arguments after the options in picture_arguments.
read_picture_options() {
    out=$1
    shift
    dpi=96
    while [ $# -gt 0 ]; do
        case "$1" in
            --dpi) dpi=$2; shift 2 ;;
            --output) out=$(realpath -m "$2"); shift 2 ;;
            *) break ;;
        esac
    done
    picture_arguments=("$@")
}
