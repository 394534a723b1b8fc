/*
 * Supplies the pieces for issuing receipts of listed titles by e-mail: the settings, the file
 * name, the receipt record, the sending account and the message. RemetentePadrao picks the sender,
 * and ContaDeEnvio turns that choice into a connection. The functions only build values; saving
 * the record, writing the PDF and sending the mail are not done here. The month's short form comes
 * from MesAbreviado throughout, so file name, reference and subject agree.
 */
#include "finance/receivables/RecibosDaConsulta.h"

#include "core/entities/TT_RECIBO.h"
#include "finance/receivables/BaixaEmLote.h"

using namespace Qt::StringLiterals;

namespace vx::finance {

const QList<Setting> &ConfiguracaoDoEmailDeRecibos::declarations()
{
    // The entries must stand in the order of the enum Key, because declaration() uses the key as
    // an index into this list.
    static const QList<Setting> list{
        {.group = u"Financeiro/Recibos"_s, .key = u"SmtpServidorPadrao"_s,
         .label = u"Servidor de envio dos recibos (SMTP)"_s, .environment = "VENDRIX_RECIBOS_SMTP"},
        {.group = u"Financeiro/Recibos"_s, .key = u"EmailEnvioPadrao"_s, .label = u"E-mail de envio dos recibos"_s,
         .environment = "VENDRIX_RECIBOS_EMAIL"},
        {.group = u"Financeiro/Recibos"_s, .key = u"SenhaEmailEnvioPadrao"_s, .kind = Setting::Kind::Secret,
         .label = u"Senha do e-mail de envio dos recibos"_s},
        {.group = u"Financeiro/Recibos"_s, .key = u"CaDoServidor"_s,
         .label = u"Certificado adicional (CA) do servidor de envio"_s, .environment = "VENDRIX_RECIBOS_CA"},
    };
    // Catches a setting added on one side only, in debug builds; it compares sizes and would not
    // notice two entries swapped.
    Q_ASSERT(list.size() == CaDoServidor + 1);
    return list;
}

const Setting &ConfiguracaoDoEmailDeRecibos::declaration(Key key)
{
    return declarations()[key];
}

QString MesAbreviado(int mes)
{
    return NomeDoMes(mes).left(3).toUpper();
}

QString NomeDoArquivoDoRecibo(const QString &decli, const QDate &vencimento)
{
    // Cut first and cleaned afterwards, one character for one, so the length stays at ten or less:
    // "ACME/SP LTDA" gives "ACME_SP LT".
    QString nome = decli.left(10);
    for (QChar &c : nome)
        if (c.category() == QChar::Other_Control || QStringView(u"/\\:*?\"<>|").contains(c))
            c = u'_';
    // A blank name, "." or ".." cannot serve as a name, so a fixed word stands in.
    if (nome.trimmed().isEmpty() || nome == u"."_s || nome == u".."_s)
        nome = u"RECIBO"_s;
    return u"%1(%2-%3).PDF"_s.arg(nome, MesAbreviado(vencimento.month())).arg(vencimento.year(), 4, 10, QChar(u'0'));
}

QString ReferenciaDoRecibo(int nrtit, int seqtit, const QDate &v)
{
    return u"REF PAGAMENTO TITULO NR. %1/%2  DO MÊS DE %3/%4"_s.arg(nrtit).arg(seqtit).arg(MesAbreviado(v.month()))
        .arg(v.year());
}

// Fills the record in memory only. The date is today's at the start of the day, the value is the
// title's face value, and the third reference is cleared so that a reused record carries nothing
// over.
void PreencherReciboDoTitulo(TT_RECIBO &r, const LinhaDaConsulta &l, int cdemp, int empcad, const QString &usuario,
                             const QDate &hoje)
{
    r.SetDATA(hoje.startOfDay());
    r.SetCDCLI(l.codcli);
    r.SetDECLI(l.decli);
    r.SetCNPJCPF(l.cnpjcpf);
    r.SetREF1(ReferenciaDoRecibo(l.nrtit, l.seqtit, l.ventit));
    r.SetREF2(l.decta);
    r.SetREF3(QString());
    r.SetVALOR(l.valtit);
    r.SetCDUSU(usuario);
    r.SetCDEMP(cdemp);
    r.SetEMPCLI(empcad);
}

RemetenteDoRecibo RemetentePadrao(const QString &emailemp, const QString &senhaDaEmpresa)
{
    // The password decides: a company address without one is ignored. Login and password are taken
    // from the same source, never one from each.
    if (!senhaDaEmpresa.trimmed().isEmpty())
        return {emailemp.trimmed(), senhaDaEmpresa, true};
    using C = ConfiguracaoDoEmailDeRecibos;
    return {C::declaration(C::EmailEnvioPadrao).text(), C::declaration(C::SenhaEmailEnvioPadrao).text(), false};
}

TEmail ContaDeEnvio(const RemetenteDoRecibo &remetente)
{
    using C = ConfiguracaoDoEmailDeRecibos;
    TEmail conta;
    conta.usuario = remetente.login.trimmed();
    conta.Senha = remetente.senha;
    const QString servidor = C::declaration(C::SmtpServidorPadrao).text();
    // Splits at the last colon: "host:2525" gives port 2525, and "host" alone gives 587.
    const qsizetype doisPontos = servidor.lastIndexOf(u':');
    conta.servidor = doisPontos > 0 ? servidor.left(doisPontos) : servidor;
    conta.porta = doisPontos > 0 ? servidor.mid(doisPontos + 1) : u"587"_s;
    // Submission: a plain start switched to TLS before the login.
    conta.SSL = false;
    conta.TLS = true;
    return conta;
}

MensagemDeEmail MensagemDoRecibo(const LinhaDaConsulta &l, const QString &apelido, const QString &deemp,
                                 const QString &produto, const QString &login, const QString &anexo)
{
    const QString mes = MesAbreviado(l.ventit.month()) + u"-"_s + QString::number(l.ventit.year());
    // Names from the data may hold "&" or "<", which would otherwise be read as markup in the HTML
    // body. The subject is plain text and is left unescaped.
    const auto esc = [](const QString &t) { return t.toHtmlEscaped(); };
    QStringList html{u"<html><title>"_s + esc(deemp) + u"</title>"_s, u"<head></head>"_s, u"<body>"_s,
                     u"<font face=\"ARIAL\" size=3 >"_s, u"<tr>"_s};
    const QStringList texto{u"Olá,"_s,
                            esc(l.decli),
                            u" "_s,
                            u"Segue em anexo o recibo"_s,
                            u"Referente ao pagamento da mensalidade"_s,
                            u"de licenca de uso e manutenção do "_s + esc(produto),
                            u"no mês de "_s + mes,
                            u" "_s,
                            u"Obrigado."_s,
                            u" "_s,
                            u" "_s};
    for (const QString &linha : texto)
        html << linha << u"<br>"_s;
    html << u"</td></tr></table>"_s << u"</font><br><br>"_s << u"</body></html>"_s;
    MensagemDeEmail m;
    m.destinatario = l.emailcli.trimmed();
    m.assunto = apelido.trimmed() + u" - Recibo do mês de "_s + mes;
    m.html = html.join(u"\r\n"_s);
    // The sender's display name is the part of the login before "@", or the whole login when it
    // has none.
    m.nomeDoRemetente = login.section(u'@', 0, 0);
    // The shop wants to know the receipt was read, and it goes first in the
    // customer's mailbox.
    m.confirmacaoDeLeituraPara = login.trimmed();
    m.prioridadeAlta = true;
    m.anexos << anexo;
    return m;
}

} // namespace vx::finance
