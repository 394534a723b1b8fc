/*
 * Builds the lines of a quote's proposal mail and hands them to TDM for sending. Enviar forms the
 * subject, the body and the sender's name from the same number and trade name, and reads the
 * maker's site from the fiscal settings. Corpo takes the site as an argument and reads no setting,
 * so its lines depend on its arguments alone.
 */
#include "sales/orders/conclusion/EmailDaProposta.h"

#include "core/dm/TDM.h"
#include "core/shell/ConfiguracaoFiscal.h"

#include <QUrl>

namespace vx::sales::pedidos {

using namespace Qt::StringLiterals;

QStringList EmailDaProposta::Corpo(const QString &nomeDoCliente, const QString &numero, const QString &fantasia,
                                   const QString &site)
{
    // The names are the register's texts, not HTML: "&" or "<" in a name
    // shows as typed.
    const QString nome = nomeDoCliente.trimmed().toHtmlEscaped();
    const QString loja = fantasia.trimmed().toHtmlEscaped();
    // The maker's site as a link the mail reader opens, where it is set.
    QString convite = u"Conheça o sistema Vendrix."_s;
    // fromUserInput supplies a scheme where none was typed, so a bare host name still becomes a
    // link. An empty site, or one with a scheme other than http or https, keeps the default
    // sentence. The link's target is the encoded address, while the text shown is the site as
    // typed.
    if (const QUrl endereco = QUrl::fromUserInput(site.trimmed());
        !site.trimmed().isEmpty() && endereco.isValid() && (endereco.scheme() == u"https" || endereco.scheme() == u"http"))
        convite = u"Acesse agora: <a href=\""_s + endereco.toString(QUrl::FullyEncoded).toHtmlEscaped() + u"\">"_s +
                  site.trimmed().toHtmlEscaped() + u"</a>"_s;
    return {u"Olá,"_s,
            u" "_s + nome + u"."_s,
            QString(),
            u"Seguem, em anexo, os arquivos"_s,
            u"de sua Proposta Nº.:"_s + numero + u". "_s,
            u"Agradecemos por sua preferência, obrigado! "_s,
            u" "_s,
            u"Esta proposta foi emitida pelo sistema Vendrix."_s,
            u"Faça como nós da "_s + loja + u", use o Vendrix."_s,
            convite,
            u"Peça o Vendrix para a sua empresa também."_s,
            QString()};
}

void EmailDaProposta::Enviar(TDM &dm, const QString &para, const QString &nomeDoCliente, const QString &numero,
                             const QString &fantasia, const QString &anexo, const QString &copia)
{
    dm.EnviarEmailEmHtml(para, Assunto(numero), Corpo(nomeDoCliente, numero, fantasia, shell::ConfiguracaoFiscal::SiteDoFabricante()),
                   {anexo}, {copia.trimmed()}, Remetente(fantasia, numero));
}

} // namespace vx::sales::pedidos
