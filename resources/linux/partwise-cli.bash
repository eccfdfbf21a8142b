# bash completion for partwise-cli
_partwise_cli()
{
    local cur prev words cword
    _init_completion || return

    local commands="split probe thumbnail reverse save"
    if [[ $cword -eq 1 ]]; then
        COMPREPLY=($(compgen -W "$commands --help --version" -- "$cur"))
        return
    fi

    case $prev in
        --platform)
            COMPREPLY=($(compgen -W "whatsapp facebook instagram snapchat telegram" -- "$cur"))
            return ;;
        --quality)
            COMPREPLY=($(compgen -W "original 1080p 720p 540p" -- "$cur"))
            return ;;
        --output|--library)
            if [[ ${words[1]} == split || ${words[1]} == save ]]; then
                _filedir -d
            else
                _filedir
            fi
            return ;;
        --cut-at)
            COMPREPLY=($(compgen -W "length pause" -- "$cur"))
            return ;;
        --seconds|--at|--max|--max-size)
            return ;;
    esac

    if [[ $cur == -* ]]; then
        local options="--help"
        case ${words[1]} in
            split) options+=" --platform --seconds --max-size --cut-at --quality --output --force --json" ;;
            probe) options+=" --seconds --json" ;;
            thumbnail) options+=" --at --max --output" ;;
            reverse) options+=" --output" ;;
            save) options+=" --library --json" ;;
        esac
        COMPREPLY=($(compgen -W "$options" -- "$cur"))
        return
    fi
    _filedir '@(mp4|m4v|mov|qt|mkv|webm|avi|3gp|3g2|mts|m2ts|ts|mpg|mpeg|MP4|M4V|MOV|MKV|WEBM|AVI|3GP|MTS|M2TS|TS)'
}
complete -F _partwise_cli partwise-cli
