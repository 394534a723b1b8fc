#pragma once

#include "core/entities/TSYS_ALERTAS.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace vx {
class Clock;
}

namespace vx::shell {

class IContextoDoMenu;
class TDMRotinas;

// The alerts of a feed text that are still to be shown on this terminal:
// the elements of "mensagens", in order, whose "id" is above the last one
// shown (which rises as the feed is read, so the feed is expected in
// ascending order) and whose "ativo" is true (missing or null is false).
// A malformed feed, or an alert to show that lacks one of the members read,
// ends the reading at that element. `agora` becomes DATA_RECEBIMENTO.
QList<TSYS_ALERTAS> AlertasDoFeed(const QByteArray &feed, int ultimoID, const QDateTime &agora);

// "alerta.ini" in the Vendrix home: section "Controle", key "UltimoID".
namespace ControleDeAlertas {
QString Arquivo();
// Creates the file with 0 when it is missing.
int UltimoID();
void GravarUltimoID(int id);
}

// Background downloads into the Vendrix home and the desktop notifications
// of the update cycle (TDownload). Every download runs off the
// user-interface thread over verified TLS and ends with the signal
// DownloadTerminado on the object's thread; a failed download writes
// nothing (files are written whole, through a temporary name).
class TDownload : public QObject
{
    Q_OBJECT
public:
    explicit TDownload(const Clock &relogio, QObject *parent = nullptr);

    // An extra trusted CA (the stand-ins of the tests); empty: the
    // installation's.
    QString caAdicional;

    // HEAD of the address: its Content-Length (connection time-out 3 s) or
    // its Last-Modified in UTC (5 s) when the status is 200; 0 and an
    // invalid time otherwise. Blocking: for a worker thread.
    qint64 GetRemoteSize(const QString &url) const;
    QDateTime GetDataRemota(const QString &url) const;

    // Into "imagens/<arquivo>" of the home (an existing file is replaced);
    // `arquivo` must be a bare file name, anything else is not fetched.
    void DownloadScreen(const QString &sUrl, const QString &arquivo);
    // A theme picture for a screen: `caminho` when the file is there;
    // otherwise it is asked of the maker's picture address (the setting
    // Atualizacao/EnderecoDasImagens, nothing when empty) in the background
    // and empty comes back: the screen shows it from a later opening on.
    QString ImagemDaTela(const QString &caminho);
    // Into `sFile` (with the no-cache suffix); first the maker's logo into
    // "imagens/logo120x120.png" when it is missing. A second after the file,
    // a new program waiting to be applied is announced again
    // ("Atualização do Vendrix disponível") and ProgramaEsperando is sent.
    void DownloadFile(const QString &sUrl, const QString &sFile);
    // The program package into `sFile` and its signature (the address with
    // ".sig") beside it; then, on this thread, the package is kept when its
    // size is the one announced (when one was) and its signature verifies
    // with `chave` (PacoteConferido(true)), else both files are removed.
    void DownloadAndValidate(const QString &sUrl, const QString &sFile, qint64 TamanhoEsperado, const QString &chave);

    // A desktop notification named `Name` + "_" + ID; the click comes back
    // through NotificacaoRecebida.
    void Notificacao(int ID, const QString &Name, const QString &promo, const QString &link, const QString &Body,
                     const QString &Title);
    // A click on a notification: "UPDATE…" asks for the update to be
    // applied; "FISCAL…" opens its link, https only.
    void NotificacaoRecebida(const QString &Name, const QString &link);

    // Opening a link with the desktop's handler; tests replace it.
    std::function<bool(const QString &)> AbrirLink;

signals:
    void Notificar(const QString &nome, const QString &titulo, const QString &texto, const QString &link);
    void AplicarAtualizacaoPedida();
    void DownloadTerminado(const QString &arquivo, bool ok);
    void PacoteConferido(bool valido);
    void ProgramaEsperando();

private:
    void baixar(const QString &url, const QString &arquivo, qint64 limite, std::function<void(bool)> depois);
    const Clock &m_relogio;
    // A package is being fetched and checked (DownloadAndValidate).
    bool m_conferindoPacote = false;
};

// A theme picture for a screen (TDownload::ImagemDaTela) through the
// downloads the main form lends in the screen registry; without them (a
// screen opened outside the main form) a missing picture is not fetched.
QString ImagemDaTela(IContextoDoMenu &contexto, const QString &caminho);

// The update and alerts cycle of the main form. Timer2Timer runs every
// second; every 30 ticks while Online, one check reads the alerts feed,
// keeps the fiscal schemas archive in the home, and asks the distribution
// point on a worker whether a newer package is there; a new one is fetched
// and announced only when its signature verifies. At most one check and one
// package download run at a time.
class TAtualizacaoAutomatica : public QObject
{
    Q_OBJECT
public:
    struct Opcoes
    {
        QString pastaDoPrograma; // the running program's folder
        QString programa;        // its file name there
        std::function<bool()> temConexao; // default: a default route is up
        const Clock *relogio = nullptr;   // default: the system clock
        QString caAdicional;
    };
    explicit TAtualizacaoAutomatica(Opcoes opcoes, QObject *parent = nullptr);
    ~TAtualizacaoAutomatica() override;

    TDownload &Download() { return *m_download; }

    int iIntervalo2 = 0;
    bool Online = false;
    bool F_FazendoDownload = false;
    int Tag = 0;

    void Timer2Timer();
    // Reads the alerts feed (blocking) and shows what it has for this
    // terminal; the cycle reads the feed on its worker and calls
    // ProcessarAlertas with it. "PROMO" alerts leave by AlertaPromocional,
    // "FISCAL" ones as desktop notifications; "UltimoID" follows each.
    void VerificarAlertas();
    void ProcessarAlertas(const QByteArray &feed);
    // "schemas.zip" of the home and its signature "schemas.zip.sig": each
    // fetched while missing, then the archive, once its signature verifies
    // with the update's key, extracted into "schemas" and renamed
    // "schemas.zip.ok"; errors (an unsigned or damaged archive is removed
    // with its signature) wait for the next check.
    void VerificarEsquemas();
    // The question to the distribution point, on a worker.
    void VerificarVersao();

    enum class ResultadoDaAplicacao { NadaEsperando, Aplicada, Esperando, Recusada };
    struct Aplicacao
    {
        ResultadoDaAplicacao resultado = ResultadoDaAplicacao::NadaEsperando;
        QString mensagem; // for the user (Esperando, Recusada)
    };
    // Applies a waiting package: Aplicada when the new program was started
    // (the running one must end).
    Aplicacao AplicarAtualizacao();
    // Starts the new program; tests replace it.
    std::function<bool(const QString &programa)> Iniciar;

signals:
    void AtualizacaoDisponivel();
    void AlertaPromocional(const vx::TSYS_ALERTAS &alerta);
    void VerificacaoConcluida();

private:
    Opcoes m_opcoes;
    std::unique_ptr<TDownload> m_download;
    std::unique_ptr<TDMRotinas> m_rotinas;
    bool m_baixandoEsquemas = false;
};

} // namespace vx::shell
