/*
 * Owns the program's main database connection and opens it on first use: Conexao() checks that a
 * login allowed it, applies the settings, opens the session and then runs the schema migration.
 * Much of the class just passes that session, at times with the company and user in m_sessao, to
 * free functions of the same name. Long reads use one session per thread, kept in m_consultas
 * under m_consultaLock and configured from the main one. The tunnel, the migration and those reads
 * share one progress window, whose state is in m_status and m_statusVisivel.
 * AutorizarConexaoPorLogin must come before the first use of the connection.
 */
#include "core/dm/TDM.h"

#include "core/db/ConnectionFile.h"
#include "core/db/ConnectionInfo.h"
#include "core/db/DailyLog.h"
#include "core/db/FalhaDeConexao.h"
#include "core/dm/AtualizadorDaMigracao.h"
#include "core/dm/EnviadorDeEmail.h"
#include "core/dm/ManutencaoDoBanco.h"
#include "core/dm/TunelSsh.h"
#include "core/migration/TAtualizacaoDoBanco.h"
#include "core/db/Conexao.h"
#include "core/net/Rede.h"
#include "core/net/TDMRestClient.h"
#include "core/orm/MainConnection.h"
#include "core/util/DialogService.h"
#include "core/util/SystemInfo.h"
#include "core/util/ZipArchive.h"
#include "core/util/Error.h"

#include <QCoreApplication>
#include <QScopeGuard>
#include <QDirIterator>
#include <QEventLoop>
#include <QIODevice>
#include <QtEndian>
#include <QThread>

#include <exception>
#include <optional>
#include <utility>

namespace vx {

TDM::TDM(Migracao migracao, QObject *parent)
    : QObject(parent),
      m_conn(std::make_unique<Session>()),
      m_tunel(std::make_unique<TTunelSsh>(
          [this](const QString &etapa, const QString &mensagem) { ExibirStatusProcessamento(etapa, mensagem); }))
{
    setObjectName(QStringLiteral("DM"));
    // With another choice m_atualizador stays empty unless one is plugged in, and depoisDeConectar
    // then skips the migration.
    if (migracao == Migracao::DoPrograma)
        m_atualizador = std::make_shared<TAtualizadorDaMigracao>();
    // The entity getters that ask the database work on this connection.
    orm::SetMainConnectionProvider([this]() -> Session & { return Conexao(); });
}

TDM::~TDM()
{
    // The provider holds a pointer to this object, so it is withdrawn before anything is torn
    // down.
    orm::SetMainConnectionProvider({});
    {
        // The consultation sessions go before the tunnel, which may be carrying them.
        std::lock_guard lock(m_consultaLock);
        m_consultas.clear();
    }
    FecharTunel();
}

const std::array<QColor, 50> &TDM::cores()
{
    // Built once, on the first call. The 23 listed colours fill entries 1 to 23, so listed[14]
    // lands in entry 15; entry 0 and entries 24 to 49 stay black. fromRgb ignores the alpha byte,
    // so values written without one still come out opaque.
    static const std::array<QColor, 50> palette = [] {
        std::array<QColor, 50> p;
        p.fill(QColor(0, 0, 0));
        // Entry 15 was the system's info-background colour; the usual one.
        const QRgb listed[] = {0x000000, 0x800000, 0x008000, 0x000080, 0xFF0000, 0x008080, 0x808080, 0xFFFF00,
                               0x0000FF, 0x808000, 0x00FF00, 0x808080, 0x800080, 0xC0DCC0, 0xFFFFE1, 0xC0C0C0,
                               0xFFFBF0, 0x00FFFF, 0xA6CAF0, 0xFFFFFF, 0xC0C0C0, 0xFF00FF, 0xA0A0A4};
        for (int i = 0; i < 23; ++i)
            p[size_t(i + 1)] = QColor::fromRgb(listed[i]);
        return p;
    }();
    return palette;
}

void TDM::AutorizarConexaoPorLogin()
{
    // The first flag lasts until the login is cancelled and lets the connection reopen at will;
    // the second is used up by the next successful opening, so a reconnect does not migrate again.
    m_conexaoLiberadaPorLogin = true;
    m_atualizacaoBancoLiberadaPorLogin = true;
}

void TDM::CancelarFluxoDeConexaoLogin()
{
    // With this flag down, the next Conexao() on a closed connection ends in AbortoSilencioso
    // instead of opening.
    m_conexaoLiberadaPorLogin = false;
    m_atualizacaoBancoLiberadaPorLogin = false;
    m_conn->unconfigure();
    FecharTunel();
    OcultarStatusProcessamento();
}

bool TDM::ConectarFiredac()
{
    CarregarConfiguracaoDeConexao();
    const ConfiguracaoDeConexao &s = ConfiguracaoDeConexaoAtual();
    TVendrixDbDriver driver = DriverDoTexto(s.Driver);
    // A blank driver in the settings is deduced from the server and database texts; a written one
    // is taken through DriverDoTexto.
    if (s.Driver.trimmed().isEmpty())
        driver = DriverPadraoDaConfiguracao(s.Servidor, s.Banco);
    // SQLite needs only a database, the other engines a server too. On false m_conn keeps whatever
    // configuration it had.
    if (s.Banco.trimmed().isEmpty() || (driver != tddSQLite && s.Servidor.trimmed().isEmpty()))
        return false;

    TVendrixDbConnectionInfo info;
    info.Driver = driver;
    info.DriverID = s.Driver;
    info.Database = s.Banco.trimmed();
    if (driver != tddSQLite) {
        // Through the tunnel the driver sees only its local end, so the configured server is not
        // passed on. The tunnel is opened before its local port is read.
        if (TunelConfigurado()) {
            AbrirTunnelInvisivel();
            info.Server = QStringLiteral("127.0.0.1");
            info.Port = QString::number(m_tunel->PortaLocal());
        } else {
            // The server as written; a ",port" is split off for the driver,
            // else the port is the file's "PORTA".
            info.Server = s.Servidor.trimmed();
            info.Port = PortaDaConfiguracao(s);
        }
        info.UserName = UsuarioDaConfiguracao(s);
        info.Password = SenhaDoLoginDaAplicacao();
    }
    ConfiguraFDConnection(info, m_conn.get());
    // Kept for the access calls further down, which send it to the REST client together with the
    // company's CNPJ.
    m_bancouser = info.Database;
    return true;
}

// The migration's steps in the shared progress window, the one the login
// shows its own steps in. That window stays on top by its own flags.
class TDM::ProgressoDaMigracao final : public iProgressoDaAtualizacao
{
public:
    // The caller's step is copied here because the first step of the migration overwrites
    // m_etapaExibida and m_mensagemExibida.
    explicit ProgressoDaMigracao(TDM &dm)
        : m_dm(dm), m_estavaVisivel(dm.m_statusVisivel), m_etapaAnterior(dm.m_etapaExibida),
          m_mensagemAnterior(dm.m_mensagemExibida)
    {
    }
    bool visivel() const override { return m_dm.m_statusVisivel; }
    // Starting a step already showed it, in front.
    void mostrar() override {}
    void esconder() override { m_dm.OcultarStatusProcessamento(); }
    bool sempreNaFrente() const override { return true; }
    void definirSempreNaFrente(bool) override {}
    void IniciarEtapa(const QString &etapa, const QString &mensagem) override
    {
        m_dm.ExibirStatusProcessamento(etapa, mensagem);
    }
    // A window the caller had up stays up, with the caller's step again:
    // the caller's work goes on once the migration is over.
    void FinalizarEtapa() override
    {
        // Both conditions count: a window the caller did not have up gets no old step back, and
        // one hidden during the run is not brought up again.
        if (m_estavaVisivel && m_dm.m_statusVisivel)
            m_dm.ExibirStatusProcessamento(m_etapaAnterior, m_mensagemAnterior);
    }

private:
    TDM &m_dm;
    const bool m_estavaVisivel;
    const QString m_etapaAnterior;
    const QString m_mensagemAnterior;
};

void TDM::antesDeConectar()
{
    if (!m_conexaoLiberadaPorLogin)
        throw AbortoSilencioso();
    // This only configures m_conn; opening it is left to Conexao().
    ConectarFiredac();
}

void TDM::depoisDeConectar()
{
    // Worked out before the flag is cleared below. An m_online that answers true also holds the
    // migration back, and the login's release is spent all the same.
    const bool rodar = m_atualizacaoBancoLiberadaPorLogin && !(m_online && m_online());
    // Whatever happens, the migration runs at most once per release.
    m_atualizacaoBancoLiberadaPorLogin = false;
    if (!m_atualizador)
        return;
    if (!rodar) {
        // A look taken on this connection speaks for its run alone.
        m_atualizador->DefinirConferencia(nullptr);
        return;
    }
    // The run's steps in the shared progress window, when there is one and
    // this is the screens' thread (a window is drawn on no other).
    std::optional<ProgressoDaMigracao> progresso;
    const QCoreApplication *app = QCoreApplication::instance();
    if (m_status && app && QThread::currentThread() == app->thread())
        progresso.emplace(*this);
    m_atualizador->DefinirProgresso(progresso ? &*progresso : nullptr);
    // The updater holds a pointer to the local progresso, so it must be cleared on every way out,
    // exceptions included. Being declared after progresso, the guard runs before that object is
    // destroyed.
    const auto semProgresso = qScopeGuard([this] { m_atualizador->DefinirProgresso(nullptr); });
    try {
        m_atualizador->AtualizarBanco(*m_conn);
    } catch (const Error &e) {
        // Caught apart from the other exceptions so that the detail goes along with the prefixed
        // message.
        throw Error(QStringLiteral("Falha ao atualizar a estrutura do banco de dados: ") + e.message(), e.detail());
    } catch (const std::exception &e) {
        throw Error(QStringLiteral("Falha ao atualizar a estrutura do banco de dados: ") + QString::fromUtf8(e.what()));
    }
}

Session &TDM::Conexao()
{
    if (m_conn->isOpen())
        return *m_conn;
    // The checkpointer of a connection closed since served that one; its
    // hook must not outlive it onto the connection opened now.
    m_checkpointer.reset();
    antesDeConectar();
    try {
        // Both callbacks are taken out of their members before use, so they serve this one attempt
        // even when it fails; a later opening goes through open().
        const auto antecipada = std::exchange(m_antecipada, {});
        const auto conferencia = std::exchange(m_conferenciaAntecipada, {});
        // A true answer skips open(), so the callback must have left m_conn open. Only then is the
        // early check handed over, in time for depoisDeConectar to run the migration with it.
        if (antecipada && antecipada(*m_conn)) {
            if (conferencia && m_atualizador)
                m_atualizador->DefinirConferencia(conferencia());
        } else {
            m_conn->open();
        }
    } catch (const std::exception &e) {
        // What the user is told is in the exception; the log keeps where
        // it was tried (never the password) and the driver's text.
        GravaLogDiarioSeguro(QStringLiteral("TDM.Conectar"),
                             QStringLiteral("Falha ao abrir conexao principal. ") + DescricaoDaConexao(m_conn->info()), &e);
        throw;
    }
    try {
        depoisDeConectar();
    } catch (...) {
        // Left open, the connection would be returned by the isOpen() test at the top on the next
        // call, as if this step had succeeded.
        m_conn->close();
        throw;
    }
    // Write-ahead log checkpoints exist only on SQLite. The checkpointer is created after the
    // migration, once the connection is ready to be handed out.
    if (m_conn->dialect().isSQLite())
        m_checkpointer = std::make_unique<WalCheckpointer>(*m_conn);
    return *m_conn;
}

void TDM::Desconectar()
{
    // The checkpointer is tied to the open connection, so it goes first.
    m_checkpointer.reset();
    m_conn->close();
}

bool TDM::Conectado() const
{
    return m_conn->isOpen();
}

VendaGravada TDM::GravarVenda(const VendaCompleta &venda)
{
    return GravarVendaCompleta(Conexao(), venda);
}

int TDM::GravaCabecalhoDaVenda(const procedures::Parameters &cabecalho)
{
    // The vx:: is required here and in the forwarders below: without it the lookup stops at the
    // member of the same name, which takes no session.
    return vx::GravaCabecalhoDaVenda(Conexao(), cabecalho);
}

int TDM::GravaItensDaVenda(const procedures::Parameters &item)
{
    return vx::GravaItensDaVenda(Conexao(), item);
}

int TDM::GravaMateriaPrimaDoItem(const procedures::Parameters &materiaPrima)
{
    return vx::GravaMateriaPrimaDoItem(Conexao(), materiaPrima);
}

void TDM::GravarFormulaDoPedido(const procedures::Parameters &formula)
{
    vx::GravarFormulaDoPedido(Conexao(), formula);
}

void TDM::BaixaEstoqueDaVenda(const procedures::Parameters &baixa)
{
    vx::BaixaEstoqueDaVenda(Conexao(), baixa);
}

void TDM::BaixaEstoqueDaMateriaPrima(const procedures::Parameters &baixa)
{
    vx::BaixaEstoqueDaMateriaPrima(Conexao(), baixa);
}

void TDM::GravarEnderecoDoPedido(const procedures::Parameters &endereco)
{
    vx::GravarEnderecoDoPedido(Conexao(), endereco);
}

void TDM::AjustaSaldoEstoque(const procedures::Parameters &movimento)
{
    // No clock is passed, so the stock movement takes the default SystemClock.
    vx::AjustaSaldoEstoque(Conexao(), movimento);
}

qint64 TDM::InsereContasAReceber(const LocacaoParaTitulo &locacao)
{
    return vx::InsereContasAReceber(Conexao(), locacao, m_sessao.CDEMP, m_sessao.CDUSU);
}

int TDM::CancelarTitulosdoPedido(qint64 nrven, qint64 empven, const QString &geradoPor, const QString &obs)
{
    return vx::CancelarTitulosdoPedido(Conexao(), nrven, empven, geradoPor, obs, m_sessao.CDUSU);
}

qint64 TDM::InserirCabecalhoDatransferencia(const TCabecalhoDaTransferencia &cabecalho)
{
    return vx::InserirCabecalhoDatransferencia(Conexao(), cabecalho, NomeDoComputador());
}

void TDM::UnificarCodigoDeProdutos(qint64 oldcditem, qint64 newcditem)
{
    vx::UnificarCodigoDeProdutos(Conexao(), oldcditem, newcditem);
}

int TDM::GravaCabecalhoDaTroca(const TCabTroca &troca)
{
    return vx::GravaCabecalhoDaTroca(Conexao(), troca, m_sessao.CDEMP);
}

int TDM::GravaItemDaComanda(const TT_COMANDAIT &item)
{
    return vx::GravaItemDaComanda(Conexao(), item);
}

void TDM::GravaContasReceber(const TInsereTituloDaVenda &titulo)
{
    vx::GravaContasReceber(Conexao(), titulo);
}

void TDM::InserirContasAReceber(const TT_REC &titulo, int Parcelas, int Intervalo)
{
    vx::InserirContasAReceber(Conexao(), titulo, Parcelas, Intervalo);
}

void TDM::RecalcularComissaoDaVenda(qint64 cdven, qint64 Pedido)
{
    vx::RecalcularComissaoDaVenda(Conexao(), cdven, Pedido);
}

void TDM::CadastroDePlanoDeCotas(const TCadastroDePlanoDeContas &conta)
{
    vx::CadastroDePlanoDeCotas(Conexao(), conta);
}

TT_PDC &TDM::InserirNotaDeEntrada(TT_PDC &T_PDC)
{
    return vx::InserirNotaDeEntrada(Conexao(), T_PDC);
}

void TDM::ExcluirNotaDeEntrada(const QString &nrreq, const QString &emprec)
{
    vx::ExcluirNotaDeEntrada(Conexao(), nrreq, emprec);
}

QSqlQuery TDM::CriarQuery()
{
    return Conexao().newQuery();
}

// Shows the step when a window is plugged in and remembers it, so that ProgressoDaMigracao can put
// it back. On the screens' thread it also handles pending events, so timers, clicks and other
// slots may run before it returns; callers should have their state in order by then.
void TDM::ExibirStatusProcessamento(const QString &AEtapa, const QString &AMensagem)
{
    if (m_status) {
        m_status->IniciarEtapa(AEtapa, AMensagem);
        m_statusVisivel = true;
        m_etapaExibida = AEtapa;
        m_mensagemExibida = AMensagem;
    }
    // Let the window paint before the long blocking step that follows.
    if (QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread())
        QCoreApplication::processEvents();
}

void TDM::OcultarStatusProcessamento()
{
    // The flag makes repeated calls harmless: FinalizarEtapa runs once for a window that was
    // shown.
    if (m_status && m_statusVisivel) {
        m_status->FinalizarEtapa();
        m_statusVisivel = false;
    }
}

bool TDM::TunelConfigurado()
{
    CarregarConfiguracaoDeConexao();
    // The port in the settings alone decides whether the tunnel is used. It is compared as text,
    // so spaces around it do not matter but a leading zero would.
    return ConfiguracaoDeConexaoAtual().Porta.trimmed() == QString::number(TConfiguracaoDoTunel::PortaDoTunel);
}

bool TDM::PortaDoTunelAcessivel()
{
    return TTunelSsh::PortaAcessivel(m_tunel->PortaLocal());
}

bool TDM::VerificarTunelAtivo()
{
    return m_tunel->VerificarAtivo();
}

void TDM::AbrirTunnelInvisivel()
{
    if (!TunelConfigurado())
        return;
    m_tunel->Abrir(TConfiguracaoDoTunel::Carregar());
}

void TDM::FecharTunel()
{
    m_tunel->Fechar();
}

bool TDM::TunelAtivo() const
{
    return m_tunel->ProcessoEmExecucao();
}

void TDM::liberarConsulta(QThread *thread)
{
    // Declared outside the locked block so that the session is destroyed after the lock is
    // released; closing it does not keep other threads waiting for theirs.
    std::unique_ptr<Session> gone;
    {
        std::lock_guard lock(m_consultaLock);
        auto it = m_consultas.find(thread);
        if (it == m_consultas.end())
            return;
        gone = std::move(it->second);
        m_consultas.erase(it);
    }
}

Session &TDM::ConexaoDeConsulta()
{
    QThread *thread = QThread::currentThread();
    Session *consulta = nullptr;
    bool nova = false;
    {
        // The lock covers only the map. The session is used by its own thread alone, and its
        // address stays put when other entries come and go, so opening it can happen outside the
        // lock.
        std::lock_guard lock(m_consultaLock);
        auto &slot = m_consultas[thread];
        if (!slot) {
            slot = std::make_unique<Session>();
            nova = true;
        }
        consulta = slot.get();
    }
    // Connected once per thread, when its slot is new. The direct connection runs the removal in
    // the ending thread itself, before its QThread can be deleted and the address, which is the
    // map's key, used again. The screens' thread keeps its session until the destructor.
    if (nova && QCoreApplication::instance() && thread != QCoreApplication::instance()->thread())
        connect(thread, &QThread::finished, this, [this, thread] { liberarConsulta(thread); }, Qt::DirectConnection);
    if (consulta->isOpen())
        return *consulta;
    // ConectarFiredac only fills in the main connection's settings, so a consultation can start
    // while the main one is still closed.
    if (!m_conn->isConfigured() || (m_conn->info().Server.trimmed().isEmpty() && m_conn->info().Database.trimmed().isEmpty()))
        ConectarFiredac();
    consulta->configure(m_conn->info());
    consulta->open();
    return *consulta;
}

void TDM::LerNaConsulta(const QString &etapa, const QString &mensagem, const std::function<void(Session &)> &leitura)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread()) {
        // Already off the screens' thread: nothing to keep painting.
        leitura(ConexaoDeConsulta());
        return;
    }
    // Done here, before the worker starts, so that the settings and the tunnel are prepared on the
    // screens' thread and the worker finds them ready.
    if (!m_conn->isConfigured() || (m_conn->info().Server.trimmed().isEmpty() && m_conn->info().Database.trimmed().isEmpty()))
        ConectarFiredac();
    ExibirStatusProcessamento(etapa, mensagem);
    // An exception must not leave a thread's function. It is carried here and thrown again once
    // the thread has ended and the window is hidden.
    std::exception_ptr falha;
    // A thread of its own: its consultation connection goes when it ends.
    std::unique_ptr<QThread> trabalho(QThread::create([&] {
        try {
            leitura(ConexaoDeConsulta());
        } catch (...) {
            falha = std::current_exception();
        }
    }));
    QEventLoop laco;
    // Connected before start(). The signal comes from another thread and is queued to the loop, so
    // a read that ends before exec() begins still stops it.
    connect(trabalho.get(), &QThread::finished, &laco, &QEventLoop::quit);
    trabalho->start();
    // The windows go on painting, while clicks and keys wait, so the user cannot start another
    // action in the middle of the read.
    laco.exec(QEventLoop::ExcludeUserInputEvents);
    // finished is emitted just before the thread really ends; waiting makes it right to delete the
    // QThread and to read falha.
    trabalho->wait();
    trabalho.reset();
    OcultarStatusProcessamento();
    if (falha)
        std::rethrow_exception(falha);
}

void TDM::compactar()
{
    CompactarArquivoDeConexao();
}

void TDM::descompactar()
{
    DescompactarArquivoDeConexao();
}

void TDM::CompactarPasta(const QString &pasta, const QString &arquivo)
{
    const QDir raiz(pasta);
    if (!raiz.exists())
        throw Error(QStringLiteral("A pasta %1 não existe.").arg(pasta));
    QList<ZipArchive::Entry> entradas;
    QDirIterator it(pasta, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString caminho = it.next();
        // The archive may lie inside the folder being packed, and an older copy of it must not
        // become an entry of the new one.
        if (QFileInfo(caminho).absoluteFilePath() == QFileInfo(arquivo).absoluteFilePath())
            continue;
        QFile f(caminho);
        // One file that cannot be read stops the whole job before the archive is written.
        if (!f.open(QIODevice::ReadOnly))
            throw Error(QStringLiteral("Não foi possível ler %1: %2").arg(caminho, f.errorString()));
        // Names are stored relative to the folder, and each file's contents stay in memory until
        // write().
        entradas.append(ZipArchive::Entry(raiz.relativeFilePath(caminho), f.readAll(), false, it.fileInfo().lastModified()));
    }
    ZipArchive::write(arquivo, entradas);
}

void TDM::DescompactarPasta(const QString &arquivo, const QString &destino)
{
    // mkpath also succeeds when the folder is already there.
    if (!QDir().mkpath(destino))
        throw Error(QStringLiteral("Não foi possível criar a pasta %1.").arg(destino));
    ZipArchive::extract(arquivo, destino);
}

void TDM::WriteStringToStream(QIODevice &stream, const QString &texto)
{
    char count[4];
    // The record is the number of UTF-16 units in four bytes, then two bytes per unit, all
    // little-endian on every machine: "Oi" becomes 02 00 00 00 4F 00 69 00. ReadStringFromStream
    // reads this same layout.
    qToLittleEndian<qint32>(qint32(texto.size()), count);
    QByteArray bytes(count, 4);
    for (const QChar c : texto) {
        char unit[2];
        qToLittleEndian<quint16>(c.unicode(), unit);
        bytes.append(unit, 2);
    }
    if (stream.write(bytes) != bytes.size())
        throw Error(QStringLiteral("Nao foi possivel gravar o texto: %1").arg(stream.errorString()));
}

QString TDM::ReadStringFromStream(QIODevice &stream)
{
    const QByteArray count = stream.read(4);
    if (count.size() != 4)
        throw Error(QStringLiteral("Fim inesperado dos dados ao ler um texto."));
    const qint32 n = qFromLittleEndian<qint32>(count.constData());
    // A count that is negative or beyond what is left is a damaged record,
    // not a reason to allocate gigabytes.
    if (n < 0 || (!stream.isSequential() && qint64(n) * 2 > stream.bytesAvailable()))
        throw Error(QStringLiteral("Dados invalidos ao ler um texto."));
    // Widened before doubling, since a count above 1073741823 would overflow 32 bits. A sequential
    // device cannot tell beforehand how much is left, so there a short record shows up only in the
    // size test that follows.
    const QByteArray units = stream.read(qint64(n) * 2);
    if (units.size() != qsizetype(n) * 2)
        throw Error(QStringLiteral("Fim inesperado dos dados ao ler um texto."));
    QString text(n, Qt::Uninitialized);
    for (qint32 i = 0; i < n; ++i)
        text[i] = QChar(qFromLittleEndian<quint16>(units.constData() + 2 * i));
    return text;
}

void TDM::PreencherEmailPadrao(TEmail &email)
{
    // Only user, password, server and port are filled in; the port is 465 whatever the stored
    // account says, and the other fields of email stay as they were.
    const TEmail conta = TContaDeEmailPadrao::Carregar();
    email.usuario = conta.usuario;
    email.Senha = conta.Senha;
    email.servidor = conta.servidor;
    email.porta = QStringLiteral("465");
}

void TDM::EnviarEmail(const QString &destinatario, const QString &assunto, const QStringList &mensagem,
                      const QStringList &anexos, const QStringList &copias, const QString &nomeDoRemetente)
{
    // The lines are plain text: a customer named "Tintas <Cor> & Cia" reads so.
    QStringList html;
    for (const QString &linha : mensagem)
        html << linha.toHtmlEscaped();
    EnviarEmailEmHtml(destinatario, assunto, html, anexos, copias, nomeDoRemetente);
}

void TDM::EnviarEmailEmHtml(const QString &destinatario, const QString &assunto, const QStringList &linhas,
                            const QStringList &anexos, const QStringList &copias, const QString &nomeDoRemetente)
{
    const QString para = destinatario.trimmed();
    // An address that is blank or has no @ ends the call without sending and without an error, so
    // the caller cannot tell from the return.
    if (para.isEmpty() || !para.contains(u'@'))
        return;
    TEmail conta;
    PreencherEmailPadrao(conta);
    conta.SSL = true;
    conta.TLS = true;
    MensagemDeEmail m{.destinatario = para, .assunto = assunto, .nomeDoRemetente = nomeDoRemetente, .anexos = anexos};
    for (const QString &c : copias)
        if (!c.trimmed().isEmpty())
            m.copias << c.trimmed();
    // The lines go in as markup; plain text has to be escaped first, as EnviarEmail does.
    for (const QString &linha : linhas)
        m.html += linha + QStringLiteral("<br>");
    // A plugged-in m_correio takes the place of the real sender and gets the same account,
    // certificate file and message.
    if (m_correio)
        m_correio(conta, TContaDeEmailPadrao::ArquivoDaCA(), m);
    else
        TEnviadorDeEmail(conta, TContaDeEmailPadrao::ArquivoDaCA()).Enviar(m);
}

bool TDM::PingHost(const QString &Host, int tempoDeLeitura, int porta, int tempoDeConexao)
{
    Q_UNUSED(tempoDeLeitura);
    // The range keeps the cast to quint16 exact: 65536 would wrap to 0. The test is a TCP
    // connection to that port, not an ICMP echo.
    if (Host.trimmed().isEmpty() || porta <= 0 || porta > 65535)
        return false;
    return PortaTcpAberta(Host.trimmed(), quint16(porta), tempoDeConexao);
}

void TDM::ManutencaoDoBanco(const std::function<void(const TrabalhoNoBanco &)> &executor)
{
    Session &principal = Conexao();
    TManutencaoDoBanco::ConferirSemGravacao(principal);
    // Any answer but 1 leaves the database as it is, with no message.
    if (MensagemSimNao(TManutencaoDoBanco::Pergunta(principal.dialect())) != 1)
        return;
    // The work receives its session as an argument, so an executor may run it on a connection
    // other than principal.
    const TrabalhoNoBanco trabalho = [](Session &s) { TManutencaoDoBanco(s).Executar(); };
    // The success message follows as soon as the executor returns, so it must finish the work
    // first and let failures come out as exceptions.
    if (executor)
        executor(trabalho);
    else
        trabalho(principal);
    MensagemOK(QStringLiteral("Processo finalizado com sucesso!"));
}

bool TDM::Confirmarusuario(const QString &senha)
{
    return m_confirmacao.Confirmar(Conexao(), m_sessao.CDUSU, senha);
}

QString TDM::ChecarLoginDeAcesso(const TRegistroUsuario &pessoa) { return TDMRestClient().ChecarLoginDeAcesso(pessoa); }
QString TDM::ChecarLoginDeAcesso(const TRegistroVendedor &pessoa) { return TDMRestClient().ChecarLoginDeAcesso(pessoa); }
// m_bancouser is set in ConectarFiredac, so the calls that send it count on the connection having
// been configured; none of them opens it.
void TDM::InserirLoginDeAcesso(const TRegistroUsuario &pessoa) { TDMRestClient().IserirLoginDeAcesso(m_bancouser, m_sessao.CNPJEMP, pessoa); }
void TDM::InserirLoginDeAcesso(const TRegistroVendedor &pessoa) { TDMRestClient().IserirLoginDeAcesso(m_bancouser, m_sessao.CNPJEMP, pessoa); }
void TDM::AtualizarAcesso(const TRegistroUsuario &pessoa) { TDMRestClient().AtualizarAcesso(m_bancouser, m_sessao.CNPJEMP, pessoa); }
void TDM::AtualizarAcesso(const TRegistroVendedor &pessoa) { TDMRestClient().AtualizarAcesso(m_bancouser, m_sessao.CNPJEMP, pessoa); }
QString TDM::getlogin(const TRegistroUsuario &pessoa) { return TDMRestClient().GetLogin(m_bancouser, m_sessao.CNPJEMP, pessoa); }
QString TDM::getlogin(const TRegistroVendedor &pessoa) { return TDMRestClient().GetLogin(m_bancouser, m_sessao.CNPJEMP, pessoa); }

IConsultaCep &TDM::ConsultaCep()
{
    // A lookup service already plugged in is kept; the platform's own is created only on the first
    // need.
    if (!m_consultaCep)
        m_consultaCep = NovaConsultaCepDaPlataforma();
    return *m_consultaCep;
}

void TDM::BuscaCep(const QString &cep)
{
    // A failed lookup must not leave the previous code's address behind for
    // the screen to fill in.
    m_ultimoCep = {};
    try {
        // Failures are shown to the user and not thrown, so callers learn of them from m_ultimoCep
        // staying empty.
        m_ultimoCep = Enderecos().RegistrarEnderecoDoCep(ConsultaCep(), cep);
    } catch (const Error &e) {
        MostraMensagem(e.message());
    } catch (const std::exception &e) {
        MostraMensagem(QString::fromUtf8(e.what()));
    }
}

void TDM::InsereNovoCEP(const QString &cep, const QString &Endereco, const QString &complemento, const QString &uf,
                        const QString &Estado, const QString &Cidade, const QString &Bairro)
{
    // This and GetObra run on the connection of TSistemaControl, not on Conexao().
    TEnderecos::InsereNovoCEP(TSistemaControl::GetInstance().Connect(), cep, Endereco, complemento, uf, Estado, Cidade,
                              Bairro);
}

QString TDM::GetObra(const QString &codigo)
{
    return TConsultasDeCadastro::GetObra(TSistemaControl::GetInstance().Connect(), codigo);
}

bool TDM::OrigemDoPainel(TVendrixDbConnectionInfo &conexao, TGeradorDeGraficos::Parametros &parametros) const
{
    // Neither opens the connection nor touches the output arguments when it returns false. On
    // success the settings are copied out, so the caller can connect on its own.
    if (!m_conn->isConfigured() || m_sessao.CDEMP <= 0)
        return false;
    conexao = m_conn->info();
    parametros.cdemp = m_sessao.CDEMP;
    parametros.faturamentoPorNF = m_sessao.FaturamentoPorNF.trimmed() == u"S";
    parametros.hoje = QDate::currentDate();
    return true;
}

void TDM::carregarItemDaVenda(int nrven, int empven, const QString &impressora, QList<QStringList> &ListaDeItens)
{
    Vendas().carregarItemDaVenda(nrven, empven, impressora, ListaDeItens);
    // Inside a transaction the connection must stay open, or the caller's pending work would be
    // lost with it. Otherwise it is closed here, and the next Conexao() opens it again.
    if (m_conn->transactionDepth() == 0)
        m_conn->close();
}

void TDM::t_fpgto2AfterInsert(TT_FPGTO2 &novo, const TT_FPGTO &mestre)
{
    // Ties the new detail row to its master by copying the master's key.
    novo.SetCDFPGTO(mestre.CDFPG());
}

} // namespace vx
