/*
 * Keeps the program, its fiscal schemas and the alerts up to date in the background. Timer2Timer
 * starts a check: VerificarEsquemas advances the schemas by one step, then VerificarVersao asks
 * the server on a worker thread and acts on the answer back in the object's own thread. TDownload
 * does the transfers and reports them by signals, which the constructor turns into changes of the
 * shared flags: Tag for a check under way, Online, m_baixandoEsquemas and F_FazendoDownload. A
 * package is announced after its signature was verified, and AplicarAtualizacao installs it as a
 * separate step.
 */
#include "core/shell/AtualizacaoAutomatica.h"

#include "core/net/HttpClient.h"
#include "core/net/NetworkChecks.h"
#include "core/shell/AtualizacaoDoPrograma.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/RegistroDeTelas.h"
#include "core/shell/TDMRotinas.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "core/util/IniFile.h"
#include "core/util/VendrixHome.h"
#include "core/util/ZipArchive.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>
#include <QProcess>
#include <QSaveFile>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>

using namespace Qt::StringLiterals;

namespace vx::shell {

namespace {

// perform returns the body whole in memory before baixarPara writes it, so these limits concern
// memory as much as disk.
constexpr qint64 MaximoDoPacote = qint64(512) * 1024 * 1024;
constexpr qint64 MaximoDeArquivo = qint64(64) * 1024 * 1024;
// Counted in calls of Timer2Timer, so the real time between checks depends on the interval of the
// timer that drives it.
constexpr int TicksEntreVerificacoes = 30;

// Asks for the headers alone. The total time is the connection's plus ten seconds: 3000 ms to
// connect allows 13000 ms in all.
HttpRequest cabeca(const QString &url, const QString &ca, int conexaoMs)
{
    HttpRequest r;
    r.method = "HEAD";
    r.url = url;
    r.caFile = ca;
    r.connectTimeoutMs = conexaoMs;
    r.timeoutMs = conexaoMs + 10000;
    return r;
}

// GET into a file, written whole or not at all; runs on the calling thread.
bool baixarPara(const QString &url, const QString &arquivo, qint64 limite, const QString &ca)
{
    HttpRequest r;
    r.url = url;
    r.caFile = ca;
    r.maxBodyBytes = limite;
    r.timeoutMs = 30 * 60 * 1000;
    const HttpResponse resposta = HttpClient::perform(r);
    // Anything but a complete 200 leaves the disk untouched, so an error page never replaces a
    // good file.
    if (!resposta.completed || resposta.status != 200)
        return false;
    QDir().mkpath(QFileInfo(arquivo).absolutePath());
    QSaveFile f(arquivo);
    // QSaveFile writes to a temporary file and puts it in place at commit. If opening or writing
    // fails the commit is not reached, and an earlier file of that name stays as it was.
    return f.open(QIODevice::WriteOnly) && f.write(resposta.body) == resposta.body.size() && f.commit();
}

// Throws when the member is missing or is not a string; AlertasDoFeed relies on this to stop at an
// incomplete alert.
QString texto(const QJsonObject &o, const char *membro)
{
    const QJsonValue v = o.value(QLatin1String(membro));
    if (!v.isString())
        throw Error(u"membro ausente: %1"_s.arg(QLatin1String(membro)));
    return v.toString();
}

} // namespace

// Gives the active alerts newer than `ultimoID`, in the feed's order and with rising numbers. With
// 5 as the last one, the active ids 4, 7, 6, 8 give 7 and 8: 6 is passed over because 7 was
// already taken. Text that is not valid JSON gives an empty list.
QList<TSYS_ALERTAS> AlertasDoFeed(const QByteArray &feed, int ultimoID, const QDateTime &agora)
{
    QList<TSYS_ALERTAS> lista;
    const QJsonDocument doc = QJsonDocument::fromJson(feed);
    const QJsonArray mensagens = doc.object().value(u"mensagens"_s).toArray();
    int ultimo = ultimoID;
    for (const QJsonValue &v : mensagens) {
        if (!v.isObject())
            break;
        const QJsonObject o = v.toObject();
        const QJsonValue id = o.value(u"id"_s);
        if (!id.isDouble())
            break;
        if (id.toInt() <= ultimo || !o.value(u"ativo"_s).toBool(false))
            continue;
        TSYS_ALERTAS a;
        try {
            a.SetID_ALERTA(id.toInt());
            a.SetTITULO(texto(o, "titulo"));
            a.SetMENSAGEM(texto(o, "texto"));
            a.SetTIPO(texto(o, "tipo"));
            a.SetLINK(texto(o, "link"));
            a.SetPATH_IMG(texto(o, "path_img"));
            a.SetDATA_RECEBIMENTO(agora);
        } catch (const Error &) {
            // A malformed alert ends the reading, but those collected before it are kept. The
            // later ones are not skipped over for good, since their numbers are never recorded.
            break;
        }
        lista << a;
        ultimo = id.toInt();
    }
    return lista;
}

QString ControleDeAlertas::Arquivo()
{
    return VendrixHome::file(u"alerta.ini"_s);
}

// Creates the file with 0 at first use, so that every alert with a positive number counts as new.
// A stored text that is not a number also reads as 0.
int ControleDeAlertas::UltimoID()
{
    if (!QFileInfo::exists(Arquivo()))
        GravarUltimoID(0);
    return IniFile::load(Arquivo()).value(u"Controle"_s, u"UltimoID"_s, u"0"_s).toInt();
}

void ControleDeAlertas::GravarUltimoID(int id)
{
    IniFile ini = IniFile::load(Arquivo());
    ini.setValue(u"Controle"_s, u"UltimoID"_s, QString::number(id));
    ini.save(Arquivo());
}

TDownload::TDownload(const Clock &relogio, QObject *parent) : QObject(parent), m_relogio(relogio)
{
    // Kept as a replaceable function, so the opening of links can be swapped or, when empty,
    // switched off.
    AbrirLink = [](const QString &link) { return QDesktopServices::openUrl(QUrl(link)); };
}

// Blocks the calling thread. 0 stands for an unknown size, whether the request failed or the
// header is missing or unusable, and DownloadAndValidate then leaves out its size check.
qint64 TDownload::GetRemoteSize(const QString &url) const
{
    const HttpResponse r = HttpClient::perform(cabeca(url, caAdicional, 3000));
    if (!r.completed || r.status != 200)
        return 0;
    bool ok = false;
    const qint64 n = r.header("Content-Length").trimmed().toLongLong(&ok);
    return ok && n > 0 ? n : 0;
}

// An invalid date means that the server gave no usable answer; VerificarVersao then downloads
// nothing.
QDateTime TDownload::GetDataRemota(const QString &url) const
{
    const HttpResponse r = HttpClient::perform(cabeca(url, caAdicional, 5000));
    if (!r.completed || r.status != 200)
        return {};
    return DataHttp(r.header("Last-Modified"));
}

// Runs baixarPara on a worker and comes back to this object's thread with the outcome. `depois` is
// called before DownloadTerminado is emitted, so a follow-up download has already been started
// when listeners hear of the first. The watcher is connected before it gets its future, so that a
// quick finish is not missed, and the worker gets copies instead of reading this object's fields.
void TDownload::baixar(const QString &url, const QString &arquivo, qint64 limite, std::function<void(bool)> depois)
{
    auto *w = new QFutureWatcher<bool>(this);
    connect(w, &QFutureWatcher<bool>::finished, this, [this, w, arquivo, depois = std::move(depois)] {
        const bool ok = w->result();
        w->deleteLater();
        if (depois)
            depois(ok);
        emit DownloadTerminado(arquivo, ok);
    });
    w->setFuture(QtConcurrent::run([url, arquivo, limite, ca = caAdicional] { return baixarPara(url, arquivo, limite, ca); }));
}

void TDownload::DownloadScreen(const QString &sUrl, const QString &arquivo)
{
    // The name may come from a server: it never leaves the pictures folder.
    if (arquivo.isEmpty() || arquivo.contains(u'/') || arquivo.contains(u'\\') || arquivo == u".."_s || arquivo == u"."_s)
        return;
    const QString alvo = VendrixHome::file(u"imagens/"_s + arquivo);
    // The old picture goes first, so a failed download leaves none instead of an outdated one.
    QFile::remove(alvo);
    baixar(sUrl, alvo, MaximoDeArquivo, {});
}

// Without the download service a missing picture is simply not shown: nothing is fetched, and the
// path is returned only if the file exists.
QString ImagemDaTela(IContextoDoMenu &contexto, const QString &caminho)
{
    if (std::shared_ptr<TDownload> download = contexto.Telas().servico<TDownload>(contexto))
        return download->ImagemDaTela(caminho);
    return !caminho.isEmpty() && QFileInfo::exists(caminho) ? caminho : QString();
}

// Never waits: a missing picture gives an empty path at once while its download runs in the
// background. The file is requested by its bare name, so "telas/promo.png" is fetched as
// "promo.png" from the configured address.
QString TDownload::ImagemDaTela(const QString &caminho)
{
    if (caminho.isEmpty())
        return {};
    if (QFileInfo::exists(caminho))
        return caminho;
    const QString base = ConfiguracaoDaAtualizacao::value(ConfiguracaoDaAtualizacao::EnderecoDasImagens).trimmed();
    if (!base.isEmpty()) {
        const QString nome = QFileInfo(caminho).fileName();
        DownloadScreen(base + (base.endsWith(u'/') ? QString() : u"/"_s) + nome, nome);
    }
    return {};
}

// If the logo is missing and has an address, it is fetched first and the wanted file follows from
// its callback, whether or not the logo arrived. Each of the two transfers emits its own
// DownloadTerminado.
void TDownload::DownloadFile(const QString &sUrl, const QString &sFile)
{
    const QString logo = VendrixHome::file(u"imagens/logo120x120.png"_s);
    const QString enderecoDoLogo = ConfiguracaoDaAtualizacao::value(ConfiguracaoDaAtualizacao::EnderecoDoLogo);
    const QString url = SemCache(sUrl, m_relogio.now());
    // After the file, a second later: a new program waiting is announced
    // again, by notification and by the main form's panel.
    const auto depois = [this](bool) {
        QTimer::singleShot(1000, this, [this] {
            // A package still being checked is not announced: it may yet go.
            if (m_conferindoPacote || !QFileInfo::exists(AplicacaoDaAtualizacao::ArquivoDoPacote()))
                return;
            Notificacao(1, u"Update"_s, {}, {}, u"Clique aqui para atualizar agora."_s,
                        u"Atualização do Vendrix disponível"_s);
            emit ProgramaEsperando();
        });
    };
    if (!QFileInfo::exists(logo) && !enderecoDoLogo.isEmpty()) {
        baixar(enderecoDoLogo, logo, MaximoDeArquivo,
               [this, url, sFile, depois](bool) { baixar(url, sFile, MaximoDeArquivo, depois); });
        return;
    }
    baixar(url, sFile, MaximoDeArquivo, depois);
}

// Fetches the package and its signature under their final names, then checks size and signature on
// the worker. Any failure removes both files, so a package left in place after this has passed the
// checks. Since the file is visible before that, m_conferindoPacote keeps DownloadFile from
// announcing it in the meantime.
void TDownload::DownloadAndValidate(const QString &sUrl, const QString &sFile, qint64 TamanhoEsperado, const QString &chave)
{
    // Computed once, so the package and its signature are requested with the same suffix. It is
    // added after ".sig", which has to stay part of the file's name.
    const QString agora = SemCache(QString(), m_relogio.now());
    const QString assinatura = sFile + u".sig"_s;
    auto *w = new QFutureWatcher<bool>(this);
    m_conferindoPacote = true;
    connect(w, &QFutureWatcher<bool>::finished, this, [this, w, sFile] {
        const bool valido = w->result();
        w->deleteLater();
        // Cleared before the signals, so their receivers already see the check as finished.
        m_conferindoPacote = false;
        emit PacoteConferido(valido);
        emit DownloadTerminado(sFile, valido);
    });
    w->setFuture(QtConcurrent::run([=, ca = caAdicional] {
        const auto descartar = [&] {
            QFile::remove(sFile);
            QFile::remove(assinatura);
            return false;
        };
        if (!baixarPara(sUrl + agora, sFile, MaximoDoPacote, ca) || !baixarPara(sUrl + u".sig"_s + agora, assinatura, 64 * 1024, ca))
            return descartar();
        // A size of 0 means the server did not tell it; the signature then decides alone.
        if (TamanhoEsperado > 0 && QFileInfo(sFile).size() != TamanhoEsperado)
            return descartar();
        try {
            AssinaturaDoPacote::VerificarArquivos(sFile, assinatura, chave);
        } catch (const Error &) {
            return descartar();
        }
        return true;
    }));
}

// The identifier starts with the name, as in "Update_1", and NotificacaoRecebida recognises the
// kind by that prefix. The third argument, where callers pass a picture's path, is not used.
void TDownload::Notificacao(int ID, const QString &Name, const QString &, const QString &link, const QString &Body,
                            const QString &Title)
{
    emit Notificar(Name + u'_' + QString::number(ID), Title, Body, link);
}

// Case is ignored because the name is sent as "Update" but tested as "UPDATE". A fiscal link comes
// from the feed, so LinkSeguro must accept it before it is opened. Other names do nothing.
void TDownload::NotificacaoRecebida(const QString &Name, const QString &link)
{
    if (Name.startsWith(u"UPDATE"_s, Qt::CaseInsensitive))
        emit AplicarAtualizacaoPedida();
    else if (Name.startsWith(u"FISCAL"_s, Qt::CaseInsensitive) && LinkSeguro(link) && AbrirLink)
        AbrirLink(link.trimmed());
}

TAtualizacaoAutomatica::TAtualizacaoAutomatica(Opcoes opcoes, QObject *parent)
    : QObject(parent), m_opcoes(std::move(opcoes))
{
    // The defaults are filled in before m_download is created, since it is built from the clock
    // this pointer refers to.
    if (!m_opcoes.relogio)
        m_opcoes.relogio = &SystemClock::instance();
    if (!m_opcoes.temConexao)
        m_opcoes.temConexao = [] { return NetworkChecks::TemConexaoInternet(); };
    m_download = std::make_unique<TDownload>(*m_opcoes.relogio);
    m_download->caAdicional = m_opcoes.caAdicional;
    m_rotinas = std::make_unique<TDMRotinas>(QString(), m_opcoes.caAdicional);
    Iniciar = [](const QString &programa) { return QProcess::startDetached(programa, {}); };
    // Every background download puts the cycle back on line.
    connect(m_download.get(), &TDownload::DownloadTerminado, this, [this](const QString &arquivo, bool) {
        Online = true;
        if (arquivo == VendrixHome::file(u"schemas.zip"_s) || arquivo == VendrixHome::file(u"schemas.zip.sig"_s))
            m_baixandoEsquemas = false;
    });
    connect(m_download.get(), &TDownload::ProgramaEsperando, this, &TAtualizacaoAutomatica::AtualizacaoDisponivel);
    // The flag falls whatever the outcome, so that a rejected package can be fetched again by a
    // later check.
    connect(m_download.get(), &TDownload::PacoteConferido, this, [this](bool valido) {
        F_FazendoDownload = false;
        if (valido) {
            emit AtualizacaoDisponivel();
            m_download->Notificacao(1, u"Update"_s, {}, {}, u"Clique aqui para atualizar!"_s, u"Atualização Disponível"_s);
        }
    });
}

TAtualizacaoAutomatica::~TAtualizacaoAutomatica() = default;

// The counter goes on rising while off line, so once Online is true again the next tick checks at
// once if 30 have passed. If the previous check is still running, the counter has already been
// reset and another 30 ticks go by.
void TAtualizacaoAutomatica::Timer2Timer()
{
    ++iIntervalo2;
    if (iIntervalo2 < TicksEntreVerificacoes || !Online)
        return;
    iIntervalo2 = 0;
    if (Tag == 1)
        return;
    if (!m_opcoes.temConexao()) {
        Online = false;
        return;
    }
    // Stays 1 until the worker of VerificarVersao has finished, which is why that call must follow
    // even when the schemas fail.
    Tag = 1;
    try {
        VerificarEsquemas();
    } catch (const Error &) {
        // Tried again at the next check.
    }
    VerificarVersao();
}

// Reads the feed on the calling thread and waits for it; VerificarVersao does the same reading on
// its worker.
void TAtualizacaoAutomatica::VerificarAlertas()
{
    const QString feed = ConfiguracaoDaAtualizacao::value(ConfiguracaoDaAtualizacao::EnderecoDosAlertas);
    if (feed.isEmpty())
        return;
    QString resposta;
    m_rotinas->GetJsonArrayPublico(feed, resposta);
    ProcessarAlertas(resposta.toUtf8());
}

// The number is saved after each alert is handed on, so if something throws midway, those not yet
// shown are offered again next time. An alert of an unknown type shows nothing but is recorded as
// well, and does not come back.
void TAtualizacaoAutomatica::ProcessarAlertas(const QByteArray &feed)
{
    if (feed.isEmpty())
        return;
    for (const TSYS_ALERTAS &a : AlertasDoFeed(feed, ControleDeAlertas::UltimoID(), m_opcoes.relogio->now())) {
        if (a.TIPO() == u"PROMO")
            emit AlertaPromocional(a);
        else if (a.TIPO() == u"FISCAL")
            m_download->Notificacao(a.ID_ALERTA(), u"FISCAL"_s, a.PATH_IMG(), a.LINK(), a.MENSAGEM(), a.TITULO());
        ControleDeAlertas::GravarUltimoID(a.ID_ALERTA());
    }
}

// Advances by one step per check, and the files on disk tell which: with no files present the
// first check fetches the archive, the next its signature, and the one after verifies and unpacks
// them. "schemas.zip.ok" marks the work as done and ends every later check at once.
void TAtualizacaoAutomatica::VerificarEsquemas()
{
    const QString zip = VendrixHome::file(u"schemas.zip"_s);
    const QString assinatura = zip + u".sig"_s;
    if (QFileInfo::exists(zip + u".ok"_s) || m_baixandoEsquemas)
        return;
    // The archive and its signature ("<address>.sig"), one per check.
    const QString url = ConfiguracaoDaAtualizacao::value(ConfiguracaoDaAtualizacao::EnderecoDosEsquemas);
    for (const auto &[arquivo, endereco] : {std::pair{zip, url}, std::pair{assinatura, url + u".sig"_s}}) {
        if (QFileInfo::exists(arquivo))
            continue;
        if (url.isEmpty())
            return;
        // Cleared by the constructor's handler when DownloadTerminado names this file, whether the
        // download succeeded or not.
        m_baixandoEsquemas = true;
        m_download->DownloadFile(endereco, arquivo);
        return;
    }
    try {
        // The schemas steer the fiscal validation: they are unpacked only
        // when the maker's key signed them, as the program's package is.
        AssinaturaDoPacote::VerificarArquivos(zip, assinatura,
                                              ConfiguracaoDaAtualizacao::value(ConfiguracaoDaAtualizacao::ChavePublica));
        ZipArchive::extract(zip, VendrixHome::file(u"schemas"_s));
    } catch (const Error &) {
        // A damaged or unsigned archive is fetched again at the next check
        // instead of failing at every one.
        QFile::remove(zip);
        QFile::remove(assinatura);
        // Passed on to Timer2Timer, which drops it and still checks the program's version.
        throw;
    }
    QFile::remove(assinatura);
    // Renamed only after the unpacking, so an interruption before this point makes the next check
    // verify and unpack again.
    QFile::rename(zip, zip + u".ok"_s);
}

// The worker does the slow requests and fills a Resposta; the finished handler, in this object's
// thread, shows the alerts, starts the download and clears Tag. The settings are read before the
// worker starts, and it uses a TDMRotinas of its own instead of sharing m_rotinas between threads.
void TAtualizacaoAutomatica::VerificarVersao()
{
    Tag = 1;
    struct Resposta
    {
        bool baixar = false;
        qint64 tamanho = 0;
        QByteArray alertas;
    };
    const QString feed = ConfiguracaoDaAtualizacao::value(ConfiguracaoDaAtualizacao::EnderecoDosAlertas);
    const QString url = ConfiguracaoDaAtualizacao::value(ConfiguracaoDaAtualizacao::EnderecoDoPrograma);
    const QString programa = m_opcoes.pastaDoPrograma + u'/' + m_opcoes.programa;
    const QString pacote = AplicacaoDaAtualizacao::ArquivoDoPacote();
    auto *w = new QFutureWatcher<Resposta>(this);
    connect(w, &QFutureWatcher<Resposta>::finished, this, [this, w, url, pacote] {
        const Resposta r = w->result();
        w->deleteLater();
        // The feed was read on the worker; its alerts are shown here.
        try {
            ProcessarAlertas(r.alertas);
        } catch (const Error &) {
        }
        // F_FazendoDownload stays set until PacoteConferido, so a check that ends while a large
        // package is still arriving does not start a second download to the same file.
        if (r.baixar && !F_FazendoDownload) {
            F_FazendoDownload = true;
            m_download->DownloadAndValidate(url, pacote, r.tamanho,
                                            ConfiguracaoDaAtualizacao::value(ConfiguracaoDaAtualizacao::ChavePublica));
        }
        Tag = 0;
        emit VerificacaoConcluida();
    });
    const TDownload *d = m_download.get();
    w->setFuture(QtConcurrent::run([d, url, feed, programa, pacote, ca = m_opcoes.caAdicional]() -> Resposta {
        Resposta r;
        if (!feed.isEmpty()) {
            QString texto;
            TDMRotinas(QString(), ca).GetJsonArrayPublico(feed, texto);
            r.alertas = texto.toUtf8();
        }
        if (url.isEmpty())
            return r;
        const QDateTime remoto = d->GetDataRemota(url);
        if (!remoto.isValid())
            return r;
        const QDateTime local = QFileInfo(programa).lastModified().toUTC();
        // A package already waiting is not fetched again unless the server has a newer one. The
        // comparison uses the file's own date, so that date must not be altered while it waits.
        if (QFileInfo::exists(pacote) && JaBaixado(remoto, QFileInfo(pacote).lastModified().toUTC()))
            return r;
        if (NovaVersaoDisponivel(remoto, local)) {
            r.baixar = true;
            // Asked for only when a download will follow, which spares a second request in the
            // usual check.
            r.tamanho = d->GetRemoteSize(url);
        }
        return r;
    }));
}

// Without a waiting package the result keeps its initial values. Otherwise the package is applied
// first and the new program started after it, since Aplicar returns the path to start.
TAtualizacaoAutomatica::Aplicacao TAtualizacaoAutomatica::AplicarAtualizacao()
{
    AplicacaoDaAtualizacao a(m_opcoes.pastaDoPrograma, m_opcoes.programa,
                             ConfiguracaoDaAtualizacao::value(ConfiguracaoDaAtualizacao::ChavePublica));
    Aplicacao r;
    if (!a.PacoteEsperando())
        return r;
    try {
        const QString novo = a.Aplicar();
        // The new version is already in place here, so the message asks the user to open the
        // program instead of repeating the update.
        if (!Iniciar || !Iniciar(novo)) {
            r.resultado = ResultadoDaAplicacao::Recusada;
            r.mensagem = u"Erro: a nova versão foi instalada, mas não pôde ser iniciada. Abra o Vendrix novamente."_s;
            return r;
        }
        r.resultado = ResultadoDaAplicacao::Aplicada;
    } catch (const AplicacaoDaAtualizacao::SemPermissao &e) {
        // Lack of permission is kept apart from the other failures: it is reported as still
        // waiting, not as refused.
        r.resultado = ResultadoDaAplicacao::Esperando;
        r.mensagem = e.mensagem();
    } catch (const Error &e) {
        r.resultado = ResultadoDaAplicacao::Recusada;
        r.mensagem = u"Erro: "_s + e.message();
    }
    return r;
}

} // namespace vx::shell
