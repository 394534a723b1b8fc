#pragma once

#include "core/util/Setting.h"

#include <QList>
#include <QString>

namespace vx {

// The installation's network settings, each declared once as a Setting: its
// key in the program's settings (QSettings, organisation "Vendrix"), the
// environment variable that overrides it (scripts and tests), its default
// and the label of its field.
class NetSettings
{
public:
    enum Key {
        SiteDeVerificacao,    // site probed by the online check
        ServidorDeImagens,    // picture server; pictures live under "/ftp/img/"
        ServidorDaPlataforma, // the maker's platform; the registry is "<this>/login"
        UsuarioDaPlataforma,  // basic-authentication user of the registry
        SenhaDaPlataforma,    // its password, kept encrypted
        ServicoDeCep,         // public postal-code lookup, "<this><cep>/json/"
        ServicoDeCnpj,        // public company-registry lookup, "<this><cnpj>"
        CAAdicional,          // a CA file trusted besides the system's (TLS is always verified)
    };
    using Declaration = Setting;
    static const Setting &declaration(Key key);
    // Every declaration, in the order of Key: the fields of a settings screen.
    static const QList<Setting> &declarations();
    static QString value(Key key);
    static void setValue(Key key, const QString &value);
};

} // namespace vx
