#include "registers/customers/MailMarketing.h"

#include "core/db/Session.h"
#include "core/dm/EnviadorDeEmail.h"
#include "core/util/Error.h"
#include "registers/customers/AgendaDeTelefones.h"

#include <QThread>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace vx::registers {

namespace {

namespace Constants {
constexpr int PortaPadrao = 465;
constexpr int RitmoPadrao = 20; // messages per minute
constexpr int TentativasPorMensagem = 2; // one retry
constexpr qint64 FatiaDaEspera = 100; // ms: how soon a cancel is seen while waiting
} // namespace Constants

QString enc(const QString &s)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(s.trimmed()));
}

// A value inside a double-quoted attribute.
QString attr(const QString &s)
{
    return s.toHtmlEscaped();
}

class RelogioDoSistema final : public RelogioDoEnvio
{
public:
    QDateTime agora() const override { return QDateTime::currentDateTime(); }
    void esperar(qint64 ms, const std::atomic<bool> &cancelado) override
    {
        const QDateTime fim = agora().addMSecs(ms);
        while (!cancelado && agora() < fim)
            QThread::msleep(quint64(std::min(Constants::FatiaDaEspera, std::max<qint64>(1, agora().msecsTo(fim)))));
    }
};

} // namespace

const QList<Setting> &ConfiguracaoDoMailMarketing::declarations()
{
    static const QList<Setting> lista{
        {.group = u"MailMarketing"_s, .key = u"PaginaDaImagem"_s,
         .label = u"Página própria que registra a abertura do e-mail (vazio: sem registro)"_s,
         .environment = "VENDRIX_MAILMKT_IMAGEM"},
        {.group = u"MailMarketing"_s, .key = u"PaginaDoLink"_s,
         .label = u"Página própria que registra o acionamento dos links (vazio: links diretos)"_s,
         .environment = "VENDRIX_MAILMKT_LINK"},
        {.group = u"MailMarketing"_s, .key = u"Provedor1"_s, .fallback = u"hotmail.com=live.com"_s,
         .label = u"Provedor 1 (domínio do login=domínio do servidor)"_s},
        {.group = u"MailMarketing"_s, .key = u"Provedor2"_s, .fallback = u"outlook.com=office365.com"_s,
         .label = u"Provedor 2 (domínio do login=domínio do servidor)"_s},
        {.group = u"MailMarketing"_s, .key = u"MensagensPorMinuto"_s, .kind = Setting::Kind::Number,
         .fallback = QString::number(Constants::RitmoPadrao), .label = u"Mensagens por minuto"_s, .minimum = 1,
         .maximum = 600, .environment = "VENDRIX_MAILMKT_RITMO"},
        {.group = u"MailMarketing"_s, .key = u"Porta"_s, .kind = Setting::Kind::Number,
         .fallback = QString::number(Constants::PortaPadrao), .label = u"Porta SMTP (TLS implícito)"_s, .minimum = 1,
         .maximum = 65535, .environment = "VENDRIX_MAILMKT_PORTA"},
        {.group = u"MailMarketing"_s, .key = u"CA"_s, .label = u"Certificado adicional da autoridade do servidor"_s,
         .environment = "VENDRIX_MAILMKT_CA"},
    };
    Q_ASSERT(lista.size() == CA + 1);
    return lista;
}

const Setting &ConfiguracaoDoMailMarketing::declaration(Key key)
{
    return declarations()[key];
}

QList<QPair<QString, QString>> ConfiguracaoDoMailMarketing::Provedores()
{
    QList<QPair<QString, QString>> pares;
    for (Key k : {Provedor1, Provedor2}) {
        const QString par = declaration(k).text();
        const qsizetype i = par.indexOf(u'=');
        if (i > 0)
            pares << qMakePair(par.left(i).trimmed().toLower(), par.mid(i + 1).trimmed().toLower());
    }
    return pares;
}

QString ExtrairSmtp(const QString &login, const QString &smtpDaEmpresa, const QList<QPair<QString, QString>> &provedores)
{
    if (!smtpDaEmpresa.trimmed().isEmpty())
        return smtpDaEmpresa.trimmed();
    const qsizetype arroba = login.lastIndexOf(u'@');
    QString dominio = arroba < 0 ? QString() : login.mid(arroba + 1).trimmed().toLower();
    if (dominio.isEmpty())
        throw Error(u"Informe o e-mail completo da conta de envio."_s);
    for (const auto &[de, para] : provedores)
        if (dominio == de)
            dominio = para;
    return u"smtp."_s + dominio;
}

QList<DestinatarioDoEmail> DestinatariosDoEmail(Session &session, const GruposDoEmail &g, const QString &usuario, QDate hoje)
{
    const bool sqlite = session.dialect().isSQLite();
    QStringList partes;
    QVariantList valores;
    auto comEndereco = [](const char *coluna) {
        return u"%1 IS NOT NULL AND TRIM(%1) <> ''"_s.arg(QLatin1StringView(coluna));
    };
    // "Aniversariantes" narrows the customers; with "Clientes" unticked no
    // customer is mailed, whatever the birthday box says.
    if (g.clientes) {
        QString s = u"SELECT TRIM(decli) AS nome, TRIM(emailcli) AS email, TRIM(COALESCE(respcli, '')) AS contato "
                    "FROM t_cli WHERE "_s
                    // A customer who asked for no news is left out however the
                    // flag was written ('n' by imports and older programs).
                    + comEndereco("emailcli") + u" AND COALESCE(UPPER(TRIM(recebernewssn)), '') <> 'N'"_s;
        if (g.aniversariantes) {
            s += sqlite ? u" AND CAST(strftime('%d', nasctocli) AS INTEGER) = ? AND CAST(strftime('%m', nasctocli) AS INTEGER) = ?"_s
                        : u" AND EXTRACT(DAY FROM nasctocli) = ? AND EXTRACT(MONTH FROM nasctocli) = ?"_s;
            valores << hoje.day() << hoje.month();
        }
        partes << s;
    }
    if (g.fornecedores)
        partes << u"SELECT TRIM(defor) AS nome, TRIM(emailfor) AS email, '' AS contato FROM t_for WHERE "_s + comEndereco("emailfor");
    if (g.agenda) {
        partes << u"SELECT TRIM(nome) AS nome, TRIM(email) AS email, '' AS contato FROM t_agenda WHERE "_s + comEndereco("email")
                      + u" AND "_s + AgendaDeTelefones::Visiveis(session.dialect());
        valores << usuario.trimmed();
    }
    if (g.contatos)
        partes << u"SELECT TRIM(decont) AS nome, TRIM(emailcont) AS email, '' AS contato FROM t_contato WHERE "_s + comEndereco("emailcont");
    if (partes.isEmpty())
        return {};
    QSqlQuery q = session.exec(u"SELECT DISTINCT nome, email, contato FROM ("_s + partes.join(u" UNION "_s)
                                   + u") r ORDER BY nome, email"_s,
                               valores);
    QList<DestinatarioDoEmail> lista;
    while (q.next())
        lista << DestinatarioDoEmail{q.value(0).toString(), q.value(1).toString(), q.value(2).toString()};
    q.finish();
    return lista;
}

QList<ModeloDeEmail> ModelosDeEmail(Session &session)
{
    QSqlQuery q = session.exec(u"SELECT idtemp, detemp, imagemtemp, identificador, largura, altura FROM t_templates "
                               "ORDER BY detemp"_s);
    QList<ModeloDeEmail> l;
    while (q.next())
        l << ModeloDeEmail{q.value(0).toInt(), q.value(1).toString().trimmed().toUpper(), q.value(2).toString().trimmed(),
                           q.value(3).toString().trimmed(), q.value(4).toInt(), q.value(5).toInt()};
    q.finish();
    return l;
}

MontagemDoEmail::MontagemDoEmail(TextoDoEmail texto, ModeloDeEmail modelo, QString empresa, QString paginaDaImagem,
                                 QString paginaDoLink)
    : m_texto(std::move(texto)), m_modelo(std::move(modelo)), m_empresa(std::move(empresa)),
      m_paginaDaImagem(paginaDaImagem.trimmed()), m_paginaDoLink(paginaDoLink.trimmed())
{
}

QString MontagemDoEmail::link(const QString &endereco, bool preview) const
{
    // The redirect page sees only which link was used, and only when the
    // shop names its own page.
    const QString destino = m_paginaDoLink.isEmpty() || preview ? endereco.trimmed()
                                                                : m_paginaDoLink + u"link.php?lnk="_s + enc(endereco);
    return u"<a href=\""_s + attr(destino) + u"\">"_s + endereco.trimmed().toHtmlEscaped() + u"</a>"_s;
}

QStringList MontagemDoEmail::Linhas(const DestinatarioDoEmail &d, bool preview) const
{
    const QString contato = d.contato.trimmed().isEmpty() ? u"..."_s : d.contato.trimmed().toHtmlEscaped();
    QStringList out;
    for (QString linha : m_texto.linhas) {
        if (preview || m_texto.verificarLink)
            for (int i = 0; i < 3; ++i)
                if (!m_texto.links[i].trimmed().isEmpty())
                    linha.replace(u"[L%1]"_s.arg(i + 1), link(m_texto.links[i], preview));
        linha.replace(u"[Nome]"_s, d.nome.trimmed().toHtmlEscaped());
        linha.replace(u"[Contato]"_s, contato);
        out << linha << u"<br>"_s;
    }
    return out;
}

QStringList MontagemDoEmail::abertura() const
{
    QStringList l{u"<font face=\"ARIAL\" size="_s + attr(m_texto.tamanhoDaFonte) + u" >"_s};
    if (m_texto.negrito)
        l << u"<b>"_s;
    if (m_texto.italico)
        l << u"<i>"_s;
    if (m_texto.sublinhado)
        l << u"<u>"_s;
    return l;
}

QStringList MontagemDoEmail::fechamento() const
{
    QStringList l;
    if (m_texto.sublinhado)
        l << u"</u>"_s;
    if (m_texto.italico)
        l << u"</i>"_s;
    if (m_texto.negrito)
        l << u"</b>"_s;
    l << u"</font><br><br>"_s;
    return l;
}

QString MontagemDoEmail::Preview(const DestinatarioDoEmail &d) const
{
    QStringList l{u"<html><title>"_s + m_empresa.toHtmlEscaped() + u"</title>"_s, u"<head></head>"_s,
                  u"<body background=\""_s + attr(m_modelo.imagem) + u"\"><br><br><br>"_s,
                  u"<Table background=\""_s + attr(m_modelo.imagem) + u"\">"_s, u"<tr>"_s,
                  u"<td valign=\"top\" width=%1 height=%2>"_s.arg(m_modelo.largura).arg(m_modelo.altura)};
    l << abertura() << Linhas(d, true) << fechamento();
    l << u"</td></tr></table>"_s << u"</body></html>"_s;
    return l.join(u"\r\n"_s);
}

QString MontagemDoEmail::Corpo(const DestinatarioDoEmail &d, const QString &remetente) const
{
    QStringList l{u"<html><title>"_s + m_empresa.toHtmlEscaped() + u"</title>"_s, u"<head></head>"_s, u"<body>"_s};
    l << abertura();
    l << u"<Table background=\"cid:"_s + attr(m_modelo.identificador) + u"\">"_s << u"<tr>"_s
      << u"<td valign=\"top\" width=%1 height=%2>"_s.arg(m_modelo.largura).arg(m_modelo.altura);
    const QStringList linhas = Linhas(d, false);
    for (qsizetype i = 0; i < linhas.size(); i += 2) {
        if (m_texto.confirmarAbertura && !m_paginaDaImagem.isEmpty())
            l << u"<img src=\""_s
                     + attr(m_paginaDaImagem + u"imagem.php?emaildest="_s + enc(d.email) + u"&emailrem="_s + enc(remetente))
                     + u"\">"_s;
        l << linhas[i] << linhas[i + 1];
    }
    l << u"</td></tr></table>"_s << fechamento() << u"</body></html>"_s;
    return l.join(u"\r\n"_s);
}

RelogioDoEnvio &RelogioDoEnvio::sistema()
{
    static RelogioDoSistema relogio;
    return relogio;
}

QString ResultadoDoEnvio::Mensagem() const
{
    if (!interrompido.isEmpty())
        return u"Mensagem nao pode ser enviada: "_s + interrompido
               + (enviados > 0 ? u"\nEnviados antes da falha: %1."_s.arg(enviados) : QString());
    if (falhas.isEmpty() && !cancelado)
        return u"Email enviado com sucesso."_s;
    QString m = cancelado ? u"Envio cancelado. "_s : QString();
    // The run goes on past a refused address; the account is what to check.
    if (!falhas.isEmpty())
        m += u"Nao pode enviar o email. Verifique as configuracoes da conta.\n"_s;
    m += u"Enviados: %1. Não enviados: %2."_s.arg(enviados).arg(falhas.size());
    for (const auto &[email, motivo] : falhas)
        m += u"\n"_s + email + u" - "_s + motivo;
    return m;
}

EnvioDoMailMarketing::EnvioDoMailMarketing(const MontagemDoEmail &montagem, TEnviadorDeEmail &enviador, QString remetente,
                                           int mensagensPorMinuto, RelogioDoEnvio &relogio)
    : m_montagem(montagem), m_enviador(enviador), m_remetente(std::move(remetente)),
      m_intervalo(60000 / std::max(1, mensagensPorMinuto)), m_relogio(relogio)
{
    m_enviador.DefinirTentativas(Constants::TentativasPorMensagem);
}

ResultadoDoEnvio EnvioDoMailMarketing::Enviar(const QList<DestinatarioDoEmail> &destinatarios, const Progresso &progresso)
{
    ResultadoDoEnvio r;
    const ModeloDeEmail &modelo = m_montagem.modelo();
    QDateTime ultimo;
    for (qsizetype i = 0; i < destinatarios.size(); ++i) {
        if (ultimo.isValid()) {
            const qint64 falta = m_relogio.agora().msecsTo(ultimo.addMSecs(m_intervalo));
            if (falta > 0)
                m_relogio.esperar(falta, m_cancelado);
        }
        if (m_cancelado) {
            r.cancelado = true;
            break;
        }
        const DestinatarioDoEmail &d = destinatarios[i];
        if (progresso)
            progresso(int(i), int(destinatarios.size()), d.email);
        ultimo = m_relogio.agora();
        MensagemDeEmail m;
        m.destinatario = d.email.trimmed();
        m.assunto = m_montagem.texto().assunto;
        m.nomeDoRemetente = m_montagem.empresa();
        m.html = m_montagem.Corpo(d, m_remetente);
        m.confirmacaoDeLeituraPara = m_remetente;
        m.prioridadeAlta = true;
        if (!modelo.imagem.isEmpty() && !modelo.identificador.isEmpty())
            m.imagens << ImagemEmbutida{modelo.imagem, modelo.identificador};
        try {
            m_enviador.Enviar(m);
            ++r.enviados;
        } catch (const ErroDaContaDeEmail &e) {
            r.interrompido = e.message();
            break;
        } catch (const Error &e) {
            r.falhas << qMakePair(d.email, e.message());
        }
    }
    if (progresso && r.interrompido.isEmpty() && !r.cancelado)
        progresso(int(destinatarios.size()), int(destinatarios.size()), {});
    return r;
}

} // namespace vx::registers
