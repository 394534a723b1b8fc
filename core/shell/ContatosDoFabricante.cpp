#include "core/shell/ContatosDoFabricante.h"

namespace vx::shell {

using namespace Qt::StringLiterals;

const QList<Setting> &DeclaracoesDosContatos()
{
    static const QList<Setting> declaracoes{
        {.group = u"Sobre"_s, .key = u"Whatsapp"_s, .label = u"WhatsApp do suporte"_s, .maximum = 40,
         .environment = "VENDRIX_WHATSAPP"},
        {.group = u"Sobre"_s, .key = u"Site"_s, .fallback = u"https://www.quorvel.com.br"_s, .label = u"Site do fabricante"_s,
         .maximum = 200, .environment = "VENDRIX_SITE"},
        {.group = u"Sobre"_s, .key = u"EmailVendas"_s, .fallback = u"vendas@quorvel.com.br"_s,
         .label = u"E-mail de vendas"_s, .maximum = 100, .environment = "VENDRIX_EMAIL_VENDAS"},
    };
    return declaracoes;
}

QString ValorDoContato(ContatoDoFabricante contato)
{
    const Setting &s = DeclaracoesDosContatos().at(int(contato));
    const QString valor = s.text().trimmed();
    // A variable set empty falls back to the default too: an empty web
    // address or e-mail would be a dead line.
    return valor.isEmpty() ? s.fallback : valor;
}

QString BannerDeSuporte()
{
    return u".: Vendrix - Whatsapp: "_s + ValorDoContato(ContatoDoFabricante::Whatsapp) + u" - Suporte Técnico"_s;
}

} // namespace vx::shell
