/*
 * Sends boletos by e-mail in two ways. EnviarEmailDosLinks() writes an HTML message with the
 * barcode and payment link of each title and sends it directly. EnviarBoletoEmail() instead
 * prepares a PDF report and lets the Boleto send itself through a mailer lent to it for that one
 * call. Both work on a copy of the sender's account, so the caller's settings stay as they were.
 */
#include "boleto/issue/CorreioDosBoletos.h"

#include "boleto/engine/Boleto.h"
#include "boleto/engine/print/BoletoFCFR.h"
#include "boleto/issue/ContaDeCobranca.h"
#include "boleto/issue/EmissaoDeBoletos.h"
#include "boleto/mail/CorreioSmtpDeBoletos.h"
#include "core/dm/EnviadorDeEmail.h"
#include "core/entities/TT_EMP.h"
#include "core/util/Error.h"
#include "core/util/Setting.h"
#include "core/util/Texts.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace vx::boleto {

namespace {

// Escapes &, <, > and the double quote, but not the single quote, so attributes built from these
// texts must stay in double quotes.
QString h(const QString &t)
{
    return t.toHtmlEscaped();
}

// "MARIA  DA SILVA" becomes "Maria Da Silva": each word gets one capital, and repeated spaces
// shrink to one.
QString palavras(const QString &t)
{
    QStringList out;
    for (const QString &p : t.split(u' ', Qt::SkipEmptyParts))
        out << p.left(1).toUpper() + p.mid(1).toLower();
    return out.join(u' ');
}

} // namespace

const Setting &LogoDoEmailDeBoletos()
{
    static const Setting s{.group = u"Boletos"_s, .key = u"LogoDoEmail"_s,
                           .label = u"Endereço da imagem no topo do e-mail dos boletos"_s,
                           .environment = "VENDRIX_BOLETO_LOGO_EMAIL"};
    return s;
}

// Only the first title's invoice number is named, however many titles there are: "MENSALIDADE
// MAIO" with 123 gives "Mensalidade Maio REF.: NF Nr. 123". Without titles the subject is empty.
QString AssuntoDoEmailDeBoletos(const QString &descricao, const QList<TituloDoEmail> &titulos)
{
    if (titulos.isEmpty())
        return {};
    QString a = palavras(descricao.trimmed());
    if (!titulos.first().numnf.trimmed().isEmpty())
        a += u" REF.: NF Nr. "_s + titulos.first().numnf.trimmed();
    return a;
}

// Returns the page as separate lines, which the caller joins. Texts taken from `d` pass through
// h() last, after any change of letter case, so that markup inside a name or description appears
// as plain text.
QStringList CorpoDoEmailDeBoletos(const DadosDoEmailDeBoletos &d)
{
    QStringList l{u"<html>"_s, u"<head>"_s, u"  <meta charset=\"utf-8\">"_s, u"</head>"_s,
                  u"<body style=\"margin:0; padding:0; font-family:Arial,sans-serif; color:#333;\">"_s,
                  u"  <table width=\"100%\" cellpadding=\"0\" cellspacing=\"0\">"_s, u"    <tr>"_s,
                  u"      <td align=\"center\" style=\"background-color:#19472D; color:#ffffff; padding:20px;\">"_s,
                  u"        <img src=\""_s + h(d.logo) + u"\" alt=\""_s + h(d.fantasia)
                      + u"\" style=\"max-width:200px; display:block;\">"_s,
                  u"      </td>"_s, u"    </tr>"_s, u"    <tr>"_s, u"      <td style=\"padding:20px;\">"_s,
                  u"        <p>Olá <strong>"_s + h(palavras(d.cliente)) + u"</strong>,</p>"_s,
                  u"        <p>Agradecemos pela confiança em nossos serviços e pela contínua parceria.</p>"_s,
                  u"        <p>Segue abaixo o(s) boleto(s) para pagamento da "_s + h(palavras(d.descricao.trimmed()))
                      + u":</p>"_s,
                  u"      </td>"_s, u"    </tr>"_s};
    // A single title gets no "Parcela" heading. With several, the number is the position in the
    // list counted from 1, not a value stored on the title.
    const bool varias = d.titulos.size() > 1;
    for (qsizetype i = 0; i < d.titulos.size(); ++i) {
        const TituloDoEmail &t = d.titulos[i];
        l << u"    <tr>"_s << u"      <td style=\"padding:0 20px 20px 20px; border-bottom:1px solid #e0e0e0;\">"_s;
        if (varias)
            l << u"        <p style=\"margin:0;\"><strong>Parcela %1</strong></p>"_s.arg(i + 1);
        l << u"        <p style=\"margin:5px 0 0 0;\">Código de Barras:</p>"_s
          << u"        <p style=\"font-family:monospace; background:#f7f7f7; padding:8px;\">"_s + h(t.barcode) + u"</p>"_s
          << u"        <p style=\"margin:10px 0 0 0;\">Link para pagamento:</p>"_s;
        // A link that is no web address is shown as text, never as a link.
        if (LinkSeguro(t.link))
            l << u"        <p><a href=\""_s + h(t.link)
                     + u"\" style=\"color:#004080; text-decoration:none;\">Clique aqui para pagar</a></p>"_s;
        else
            l << u"        <p>"_s + h(t.link) + u"</p>"_s;
        l << u"      </td>"_s << u"    </tr>"_s;
    }
    // The address keeps its letter case inside the mailto link and is lowered only in the visible
    // text.
    l << u"    <tr>"_s << u"      <td style=\"padding:20px;\">"_s
      << u"        <p>Em caso de dúvidas, estamos à disposição pelo telefone: "_s + h(FormataTelefone(d.telefone))
             + u" ou e-mail: <a href=\"mailto:"_s + h(d.email) + u"\" style=\"color:#004080;\">"_s + h(d.email.toLower())
             + u"</a>.</p>"_s
      << u"        <p>Atenciosamente,</p>"_s << u"        <p><strong>"_s + h(palavras(d.contato)) + u"</strong></p>"_s
      << u"      </td>"_s << u"    </tr>"_s << u"  </table>"_s << u"</body>"_s << u"</html>"_s;
    return l;
}

void EnviarEmailDosLinks(const TEmail &conta, const QString &arquivoDaCA, const QString &destinatario,
                         const QString &nomeDoDestinatario, const QString &nomeDoRemetente,
                         const DadosDoEmailDeBoletos &dados)
{
    Q_UNUSED(nomeDoDestinatario);
    // A quick test for an "@", made before the message is built or any connection is tried; it
    // does not prove that the address exists.
    if (!destinatario.contains(u'@'))
        throw Error(u"Informe um e-mail de destino válido."_s);
    MensagemDeEmail m;
    m.destinatario = destinatario.trimmed();
    m.assunto = AssuntoDoEmailDeBoletos(dados.descricao, dados.titulos);
    m.html = CorpoDoEmailDeBoletos(dados).join(u"\r\n"_s);
    m.nomeDoRemetente = nomeDoRemetente.trimmed();
    // The sender's mailbox is reached over TLS from the first byte (port 465's way).
    TEmail c = conta;
    // Both flags are set, whatever the account says, because they choose different ways of
    // starting TLS. They are changed on the copy `c` only.
    c.SSL = true;
    c.TLS = false;
    TEnviadorDeEmail(c, arquivoDaCA).Enviar(m);
}

// Sends one boleto with the PDF report. The caller's Boleto is changed for the length of the call,
// as its mailer is replaced and then put back, so it must not be used elsewhere meanwhile.
void EnviarBoletoEmail(Boleto &boleto, const TEmail &conta, const QString &arquivoDaCA, const QString &destinatario,
                       const QString &nome, const TT_EMP &empresa)
{
    // Without a customer address the message goes to the company's own mailbox; it is refused only
    // when that one is blank too.
    const QString para = (destinatario.trimmed().isEmpty() ? empresa.EMAILEMP() : destinatario).trimmed().toLower();
    if (para.isEmpty())
        throw Error(u"Nenhum e-mail foi enviado: informe o e-mail do cliente ou cadastre o e-mail da empresa %1."_s.arg(
            empresa.DEEMP().trimmed()));
    TEmail c = conta;
    c.usuario = c.usuario.toLower();
    c.SSL = true;
    CorreioSmtpDeBoletos correio(c, arquivoDaCA, nome);
    // The folder has to exist before the report is written to it.
    QDir().mkpath(PastaDePdf());
    BoletoFCFR fr;
    // EnviarEmail() below is not given `fr`, so this link is what ties the report to the boleto;
    // it must be made before that call.
    fr.setVIVoBoleto(&boleto);
    fr.FastReportFile = u"BOLETO/Report/BoletoPIX.fr3"_s;
    // Setup, preview and progress are all turned off, since sending has to run without a user
    // answering windows.
    fr.MostrarSetup = fr.MostrarPreview = fr.MostrarProgresso = false;
    fr.ModoThread = true;
    // The name is fixed, so each send points at the same "boleto.pdf" in the PDF folder.
    fr.setNomeArquivo(PastaDePdf() + u"/boleto.pdf"_s);
    CorreioDeBoletos *antes = boleto.correio;
    boleto.correio = &correio;
    // Puts the former mailer back on leaving the function, also when EnviarEmail() throws.
    // Otherwise `boleto` would keep a pointer to `correio`, which ends here. Being declared after
    // `correio`, this guard is destroyed first, so the pointer is replaced while the mailer still
    // exists.
    struct Voltar
    {
        Boleto &b;
        CorreioDeBoletos *c;
        ~Voltar() { b.correio = c; }
    } voltar{boleto, antes};
    // The subject joins the name straight after the hyphen: "Maria" gives "Boleto -Maria".
    boleto.EnviarEmail(para, u"Boleto -"_s + nome, {}, {}, {}, true, {u"SEGUE EM ANEXO BOLETO DE COBRANÇA"_s});
}

} // namespace vx::boleto
