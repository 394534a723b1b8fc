#pragma once

#include <QString>

namespace vx {

// The installation's network settings, each declared once: its key in the
// program's settings (QSettings, organisation "Vendrix"), the environment
// variable that overrides it (scripts and tests) and its default.
class NetSettings
{
public:
    enum Key {
        SiteDeVerificacao,    // site probed by the online check
        ServidorDeImagens,    // picture server; pictures live under "/ftp/img/"
        ServidorDaPlataforma, // the maker's platform; the registry is "<this>/login"
        UsuarioDaPlataforma,  // basic-authentication user of the registry
        ServicoDeCep,         // public postal-code lookup, "<this><cep>/json/"
        ServicoDeCnpj,        // public company-registry lookup, "<this><cnpj>"
    };
    struct Declaration
    {
        Key key;
        const char *settingsKey;
        const char *environment;
        const char *fallback;
    };
    static const Declaration &declaration(Key key);
    static QString value(Key key);
    static void setValue(Key key, const QString &value);
};

} // namespace vx
