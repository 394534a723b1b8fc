/*
 * Keeps the table of network settings and reads or saves them by Key. A Key is simply a position
 * in the list: value and setValue go through declaration to the Setting there, which does the
 * actual work.
 */
#include "core/net/NetSettings.h"

using namespace Qt::StringLiterals;

namespace vx {

const QList<Setting> &NetSettings::declarations()
{
    using Kind = Setting::Kind;
    // Built once, on the first call. The order must follow Key, since nothing else ties an entry
    // to its key: SiteDeVerificacao is 0, CAAdicional is 7.
    static const QList<Setting> list{
        {.group = u"Rede"_s, .key = u"SiteDeVerificacao"_s, .fallback = u"https://www.google.com/"_s,
         .label = u"Site da verificação de conexão"_s, .environment = "VENDRIX_ONLINE_CHECK_URL"},
        {.group = u"Rede"_s, .key = u"ServidorDeImagens"_s, .label = u"Servidor de imagens"_s,
         .environment = "VENDRIX_IMAGE_SERVER"},
        {.group = u"Plataforma"_s, .key = u"Servidor"_s, .label = u"Servidor da plataforma"_s,
         .environment = "VENDRIX_PLATFORM_SERVER"},
        {.group = u"Plataforma"_s, .key = u"Usuario"_s, .label = u"Usuário da plataforma"_s,
         .environment = "VENDRIX_PLATFORM_USER"},
        {.group = u"Plataforma"_s, .key = u"Senha"_s, .kind = Kind::Secret, .label = u"Senha da plataforma"_s},
        {.group = u"Rede"_s, .key = u"ServicoDeCep"_s, .fallback = u"https://viacep.com.br/ws/"_s,
         .label = u"Serviço de consulta de CEP"_s, .environment = "VENDRIX_CEP_SERVICE"},
        {.group = u"Rede"_s, .key = u"ServicoDeCnpj"_s, .fallback = u"https://receitaws.com.br/v1/cnpj/"_s,
         .label = u"Serviço de consulta de CNPJ"_s, .environment = "VENDRIX_CNPJ_SERVICE"},
        {.group = u"Rede"_s, .key = u"CAAdicional"_s, .label = u"Certificado de CA adicional (arquivo)"_s,
         .environment = "VENDRIX_EXTRA_CA"},
    };
    // Catches a missing or extra entry in debug builds (7 + 1 = 8 entries), but not two swapped
    // ones. A key added after CAAdicional must take its place here.
    Q_ASSERT(list.size() == CAAdicional + 1);
    return list;
}

const Setting &NetSettings::declaration(Key key)
{
    return declarations()[key];
}

QString NetSettings::value(Key key)
{
    return declaration(key).text();
}

void NetSettings::setValue(Key key, const QString &value)
{
    declaration(key).save(value);
}

} // namespace vx
