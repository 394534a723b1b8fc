#pragma once

#include "core/util/Setting.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>

namespace vx {
class Session;
class TEnviadorDeEmail;
}

namespace vx::registers {

// One address of the chosen groups.
struct DestinatarioDoEmail
{
    QString nome, email, contato;
    bool operator==(const DestinatarioDoEmail &) const = default;
};

struct GruposDoEmail
{
    bool clientes = false, aniversariantes = false, fornecedores = false, agenda = false, contatos = false;
};

// A template: the picture shown as the background of the message's table.
struct ModeloDeEmail
{
    int idtemp = 0;
    QString detemp, imagem, identificador;
    int largura = 0, altura = 0;
};

// What the screen holds of the message.
struct TextoDoEmail
{
    QString assunto;
    QStringList linhas;
    QString tamanhoDaFonte = QStringLiteral("3");
    bool negrito = false, italico = false, sublinhado = false;
    QString links[3];
    bool confirmarAbertura = true, verificarLink = true;
};

// The settings of the mail marketing, declared once.
class ConfiguracaoDoMailMarketing
{
public:
    enum Key {
        PaginaDaImagem,     // the shop's own page that records a mail's opening; empty: no tracking image
        PaginaDoLink,       // the shop's own redirect page that records a link's use; empty: links go straight
        Provedor1,          // "login domain=submission domain" of a public provider
        Provedor2,
        MensagensPorMinuto, // the rate of the sending
        Porta,              // SMTP over implicit TLS
        CA,                 // an extra CA file that signs the server, optional
    };
    static const QList<Setting> &declarations();
    static const Setting &declaration(Key key);
    static QList<QPair<QString, QString>> Provedores();
};

// The SMTP host of an account: the company's server when it names one,
// else "smtp." + the address's domain, a provider's login domain replaced
// by its submission domain.
QString ExtrairSmtp(const QString &login, const QString &smtpDaEmpresa, const QList<QPair<QString, QString>> &provedores);

// The recipients of the ticked groups, each address once per name and
// contact; null and empty addresses left out, and customers who asked not
// to receive news. `usuario` sees its private phone-book entries.
QList<DestinatarioDoEmail> DestinatariosDoEmail(Session &session, const GruposDoEmail &grupos, const QString &usuario,
                                                QDate hoje);
QList<ModeloDeEmail> ModelosDeEmail(Session &session);

// The HTML of the message. Typed text is the shop's own HTML; the
// recipient's name and contact are escaped, every address placed in an
// attribute is URL-encoded. The tracking pages are used only when set.
class MontagemDoEmail
{
public:
    MontagemDoEmail(TextoDoEmail texto, ModeloDeEmail modelo, QString empresa, QString paginaDaImagem = {},
                    QString paginaDoLink = {});

    // The text lines with the variables replaced, each followed by "<br>".
    // In the preview the links are always made; in a sent mail only when
    // "Verificar o acionamento do link" is ticked.
    QStringList Linhas(const DestinatarioDoEmail &d, bool preview) const;
    // The preview page, the picture named by its path.
    QString Preview(const DestinatarioDoEmail &d) const;
    // The mail's body, the picture named "cid:" + its identifier.
    QString Corpo(const DestinatarioDoEmail &d, const QString &remetente) const;

    const TextoDoEmail &texto() const { return m_texto; }
    const ModeloDeEmail &modelo() const { return m_modelo; }
    const QString &empresa() const { return m_empresa; }

private:
    QString link(const QString &endereco, bool preview) const;
    QStringList abertura() const;
    QStringList fechamento() const;

    TextoDoEmail m_texto;
    ModeloDeEmail m_modelo;
    QString m_empresa, m_paginaDaImagem, m_paginaDoLink;
};

// The time of the sending, so that tests can run the rate without waiting.
class RelogioDoEnvio
{
public:
    virtual ~RelogioDoEnvio() = default;
    virtual QDateTime agora() const = 0;
    // Waits `ms` or until `cancelado` turns true.
    virtual void esperar(qint64 ms, const std::atomic<bool> &cancelado) = 0;
    static RelogioDoEnvio &sistema();
};

struct ResultadoDoEnvio
{
    int enviados = 0;
    QList<QPair<QString, QString>> falhas; // address, why
    bool cancelado = false;
    QString interrompido; // why the run stopped (the account or server cannot be used)

    // What the screen shows at the end.
    QString Mensagem() const;
};

// The run over the recipients, one message each, at the configured rate,
// on whatever thread calls Enviar. A refused message is tried once more;
// an account or server that cannot be used stops the run.
class EnvioDoMailMarketing
{
public:
    using Progresso = std::function<void(int feitos, int total, const QString &email)>;

    EnvioDoMailMarketing(const MontagemDoEmail &montagem, TEnviadorDeEmail &enviador, QString remetente,
                         int mensagensPorMinuto, RelogioDoEnvio &relogio = RelogioDoEnvio::sistema());

    ResultadoDoEnvio Enviar(const QList<DestinatarioDoEmail> &destinatarios, const Progresso &progresso = {});
    // From any thread: the run stops before the next message.
    void Cancelar() { m_cancelado = true; }

private:
    const MontagemDoEmail &m_montagem;
    TEnviadorDeEmail &m_enviador;
    QString m_remetente;
    qint64 m_intervalo;
    RelogioDoEnvio &m_relogio;
    std::atomic<bool> m_cancelado{false};
};

} // namespace vx::registers
