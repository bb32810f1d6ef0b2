# Complétion bash de talvirance-cli. Les commandes et leurs options sont lues dans l'aide
# de l'outil lui-même, pour qu'elles restent celles qu'il accepte.

# Les lignes d'usage de la commande $1 : de « Usage : » à la première ligne vide.
_talvirance_cli_usage()
{
    "$2" help "$1" 2>/dev/null | sed -n '/^Usage/,/^$/p'
}

_talvirance_cli()
{
    local cur prev words cword
    _init_completion || return
    local program=${words[0]}

    if ((cword == 1)); then
        local commands
        commands=$("$program" 2>&1 >/dev/null | sed -n 's/^Commandes : //p' | tr -d ',.')
        COMPREPLY=($(compgen -W "$commands help --help -h --version -V" -- "$cur"))
        return
    fi
    local command=${words[1]}
    if [[ $command == help ]]; then
        ((cword == 2)) && COMPREPLY=($(compgen -W "$("$program" 2>&1 >/dev/null |
            sed -n 's/^Commandes : //p' | tr -d ',.')" -- "$cur"))
        return
    fi

    local usage
    usage=$(_talvirance_cli_usage "$command" "$program")
    # Une option suivie d'un mot en capitales ou d'un choix (« a4|letter ») attend une valeur.
    if [[ $prev == -* ]] && grep -qE -- "$prev [A-Z0-9a-z]*[A-Z0-9|]" <<<"$usage"; then
        [[ $prev == -o ]] && _filedir
        return
    fi
    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$(grep -oE -- '(^|[[ ])-(-[a-z][a-z-]*|[a-z])' <<<"$usage" |
            tr -d '[ ') --help" -- "$cur"))
        return
    fi
    _filedir
}
complete -F _talvirance_cli talvirance-cli
