#pragma once

#include "core/db/Session.h"
#include "core/db/WalCheckpointer.h"
#include "core/dm/ConfirmacaoDeSenha.h"
#include "core/dm/ConsultasDeCadastro.h"
#include "core/dm/ConsultasDeVenda.h"
#include "core/dm/Enderecos.h"
#include "core/dm/GravacaoDaVenda.h"
#include "core/dm/NotasDeEntrada.h"
#include "core/dm/PrecosEEstoque.h"
#include "core/dm/TitulosEComissoes.h"
#include "core/dm/TrocasETransferencias.h"
#include "core/dm/GeradorDeGraficos.h"
#include "core/dm/ImpressaoDoDM.h"
#include "core/dm/Servicos.h"
#include "core/entities/TT_FPGTO.h"
#include "core/entities/TT_FPGTO2.h"
#include "core/util/QtForward.h"

#include <QColor>
#include <QObject>
#include <QSqlQuery>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

namespace vx {

class TTunelSsh;
class TT_RECIBO;
class TT_ORC;
struct MensagemDeEmail;
struct TEmail;
struct TRegistroUsuario;
struct TRegistroVendedor;

// What the login fills and the module's services read of the logged-in
// company (EmpresaAtual), user (UsuarioAtual) and configuration (ConfigAtual).
struct TSessaoDoLogin
{
    int CDEMP = 0;
    QString CNPJEMP;
    QString FaturamentoPorNF;
    QString CDUSU;
    int CODCONS = 0;
    int CODDIN = 0;
};

// A connect refused by the login gate: the program's silent abort. It is not
// a vx::Error, so the screens' message handlers do not show it.
class AbortoSilencioso : public std::exception
{
public:
    const char *what() const noexcept override { return "conexao recusada antes do login"; }
};

// The main data module: owns the main connection (ROZidedizu) with its login
// gate, the SSH tunnel and the consultation connections, and is the home of
// the shared data services the screens call. One instance, made by the main
// form before any screen is shown.
class TDM : public QObject
{
    Q_OBJECT
public:
    // With Migracao::DoPrograma the first connect after a login brings the
    // database to the program's schema; tests that bring their own tables
    // (or their own migration) start without it.
    enum class Migracao { DoPrograma, Nenhuma };
    explicit TDM(Migracao migracao = Migracao::DoPrograma, QObject *parent = nullptr);
    ~TDM() override;

    // Seams: what shows progress, runs the migration and tells whether the
    // main form is online. All optional.
    void DefinirStatusProcessamento(IStatusProcessamento *status) { m_status = status; }
    void DefinirAtualizadorDoBanco(std::shared_ptr<IAtualizadorDoBanco> atualizador) { m_atualizador = std::move(atualizador); }
    void DefinirIndicadorOnline(std::function<bool()> online) { m_online = std::move(online); }
    // A connection to the configured database opened ahead, on another
    // thread, while the start did other work: asked once, at the first
    // opening of the main connection, to hand it over (true) when it was
    // opened for the same settings; otherwise the connection opens here.
    void DefinirConexaoAntecipada(std::function<bool(Session &)> entregar) { m_antecipada = std::move(entregar); }
    // What a look that only read found on that connection before it was
    // handed over (ConferenciaDoEsquema): asked when it was, and given to
    // the migration's run on it.
    void DefinirConferenciaAntecipada(std::function<const ConferenciaDoEsquema *()> conferencia)
    {
        m_conferenciaAntecipada = std::move(conferencia);
    }

    void DefinirSessao(const TSessaoDoLogin &sessao) { m_sessao = sessao; }
    const TSessaoDoLogin &Sessao() const { return m_sessao; }

    // The login gate.
    void AutorizarConexaoPorLogin();
    void CancelarFluxoDeConexaoLogin();
    bool ConexaoLiberadaPorLogin() const { return m_conexaoLiberadaPorLogin; }
    bool AtualizacaoBancoLiberadaPorLogin() const { return m_atualizacaoBancoLiberadaPorLogin; }
    // What the last schema check left for the user to mend (empty when none).
    QStringList AvisosDaAtualizacao() const { return m_atualizador ? m_atualizador->Avisos() : QStringList(); }

    // Sets the main connection's parameters from the connection settings
    // (opening the tunnel first when it is configured); false when the
    // server or the database is blank. Does not connect.
    bool ConectarFiredac();
    // The main connection (owned by the module), the one way to it: one
    // that is closed (never opened, closed by other code) is opened through
    // the gate first, refused with AbortoSilencioso while locked; the first
    // connect after a release runs the migration ("Falha ao atualizar a
    // estrutura do banco de dados: …"). A connection the server or the
    // network dropped is opened again by its next statement.
    Session &Conexao();
    void Desconectar();
    bool Conectado() const;
    // The main connection has parameters to open with (the last setup found
    // a server and a database and the gate has not been locked since).
    bool ConexaoConfigurada() const { return m_conn->isConfigured(); }
    // The parameters the last setup gave the main connection; connects
    // nothing.
    const TVendrixDbConnectionInfo &ParametrosDaConexao() const { return m_conn->info(); }

    // The whole counter sale in one call on the main connection, connecting
    // it through the gate first (see GravarVendaCompleta).
    VendaGravada GravarVenda(const VendaCompleta &venda);
    // The writers one row at a time on the main connection, in the caller's
    // transaction (rules in GravacaoDaVenda.h, PrecosEEstoque.h,
    // TrocasETransferencias.h and TitulosEComissoes.h); the logged company
    // and user come from the login session.
    int GravaCabecalhoDaVenda(const procedures::Parameters &cabecalho);
    int GravaItensDaVenda(const procedures::Parameters &item);
    int GravaMateriaPrimaDoItem(const procedures::Parameters &materiaPrima);
    void GravarFormulaDoPedido(const procedures::Parameters &formula);
    void BaixaEstoqueDaVenda(const procedures::Parameters &baixa);
    void BaixaEstoqueDaMateriaPrima(const procedures::Parameters &baixa);
    void GravarEnderecoDoPedido(const procedures::Parameters &endereco);
    void AjustaSaldoEstoque(const procedures::Parameters &movimento);
    qint64 InsereContasAReceber(const LocacaoParaTitulo &locacao);
    int CancelarTitulosdoPedido(qint64 nrven, qint64 empven, const QString &geradoPor, const QString &obs);
    qint64 InserirCabecalhoDatransferencia(const TCabecalhoDaTransferencia &cabecalho);
    void UnificarCodigoDeProdutos(qint64 oldcditem, qint64 newcditem);
    // The exchange is made in the logged company (@empven).
    int GravaCabecalhoDaTroca(const TCabTroca &troca);
    int GravaItemDaComanda(const TT_COMANDAIT &item);
    void GravaContasReceber(const TInsereTituloDaVenda &titulo);
    void InserirContasAReceber(const TT_REC &titulo, int Parcelas, int Intervalo);
    void RecalcularComissaoDaVenda(qint64 cdven, qint64 Pedido);
    void CadastroDePlanoDeCotas(const TCadastroDePlanoDeContas &conta);
    TT_PDC &InserirNotaDeEntrada(TT_PDC &T_PDC);
    void ExcluirNotaDeEntrada(const QString &nrreq, const QString &emprec);
    // A query on the main connection, connecting it through the gate first.
    QSqlQuery CriarQuery();
    // The database name of the last parameter setup.
    QString bancouser() const { return m_bancouser; }

    void ExibirStatusProcessamento(const QString &AEtapa, const QString &AMensagem);
    void OcultarStatusProcessamento();

    // The SSH tunnel.
    bool TunelConfigurado();
    bool PortaDoTunelAcessivel();
    bool VerificarTunelAtivo();
    void AbrirTunnelInvisivel();
    void FecharTunel();
    bool TunelAtivo() const;
    const TTunelSsh &Tunel() const { return *m_tunel; }

    // The consultation connection of the calling thread, connected: a second
    // connection for long read-only queries. Qt connections live in the
    // thread that opened them, so each thread gets its own, released when
    // that thread ends. The login gate does not apply: this only copies the
    // main connection's parameters (setting them first when blank).
    Session &ConexaoDeConsulta();
    // Runs `leitura` on a thread of its own over that thread's consultation
    // connection while the shared progress window shows the step; events go
    // on being processed meanwhile (the windows paint), so the caller
    // disables what must not start twice. The consultation connection's
    // parameters are settled here, on the caller's thread, first. An
    // exception of the job is raised again here after the window is hidden.
    void LerNaConsulta(const QString &etapa, const QString &mensagem, const std::function<void(Session &)> &leitura);

    // The connection file pair of "NFC": pack the ".ini" into the ".zip",
    // unpack the ".zip" into the ".ini" (see core/db/ConnectionFile.h).
    void compactar();
    void descompactar();

    // A zip archive (deflate) of every file below the folder, stored under
    // its path relative to the folder; and its extraction into a folder
    // (created when missing), refusing entries that would land outside it.
    static void CompactarPasta(const QString &pasta, const QString &arquivo);
    static void DescompactarPasta(const QString &arquivo, const QString &destino);

    // One length-prefixed string: a 4-byte little-endian count of UTF-16
    // characters, then the characters in UTF-16 little-endian.
    static void WriteStringToStream(QIODevice &stream, const QString &texto);
    // Raises vx::Error on a truncated or implausible record.
    static QString ReadStringFromStream(QIODevice &stream);

    // The default sender account (a setting; see TContaDeEmailPadrao), port
    // "465"; SSL and TLS are left as they are.
    void PreencherEmailPadrao(TEmail &email);
    // One HTML message from the default account, each line (plain text,
    // escaped) followed by "<br>", with the files attached and a copy to each address of
    // `copias` (empty ones skipped). A recipient without "@" sends nothing;
    // any other failure raises vx::Error.
    void EnviarEmail(const QString &destinatario, const QString &assunto, const QStringList &mensagem,
                     const QStringList &anexos = {}, const QStringList &copias = {},
                     const QString &nomeDoRemetente = QStringLiteral("Vendrix"));
    // The same with lines that are HTML already, escaped by the caller where
    // they hold register texts (a link in them stays a link).
    void EnviarEmailEmHtml(const QString &destinatario, const QString &assunto, const QStringList &linhas,
                           const QStringList &anexos = {}, const QStringList &copias = {},
                           const QString &nomeDoRemetente = QStringLiteral("Vendrix"));
    // The way the filled message goes out: the SMTP client over verified
    // TLS (TEnviadorDeEmail) unless another is put in place (a test's,
    // towards its stand-in, which cannot listen on port 465).
    using Correio = std::function<void(const TEmail &conta, const QString &arquivoDaCA, const MensagemDeEmail &m)>;
    void DefinirCorreio(Correio correio) { m_correio = std::move(correio); }

    // A TCP connection to host and port opens within the time-outs.
    static bool PingHost(const QString &Host, int tempoDeLeitura, int porta, int tempoDeConexao);

    // The maintenance of the main menu: it asks first, telling what runs on
    // the engine in use (on PostgreSQL, the server every terminal shares),
    // and runs only on "Sim"; the success box is shown only when every step
    // succeeded. The steps run on the connection that `executor` hands them
    // (the menu's worker connection under the progress window), or on the
    // main connection when none is given. Refused while the main connection
    // is writing.
    using TrabalhoNoBanco = std::function<void(Session &)>;
    void ManutencaoDoBanco(const std::function<void(const TrabalhoNoBanco &)> &executor = {});

    // The logged-in user's password typed again: checked against the stored
    // hash, refused for a while after repeated failures (vx::Error).
    bool Confirmarusuario(const QString &senha);

    // The platform's registry of logins, for a user or a salesperson; the
    // database identity is bancouser, the company the logged-in one.
    QString ChecarLoginDeAcesso(const TRegistroUsuario &pessoa);
    QString ChecarLoginDeAcesso(const TRegistroVendedor &pessoa);
    void InserirLoginDeAcesso(const TRegistroUsuario &pessoa);
    void InserirLoginDeAcesso(const TRegistroVendedor &pessoa);
    void AtualizarAcesso(const TRegistroUsuario &pessoa);
    void AtualizarAcesso(const TRegistroVendedor &pessoa);
    QString getlogin(const TRegistroUsuario &pessoa);
    QString getlogin(const TRegistroVendedor &pessoa);

    // Addresses on the main connection. BuscaCep never raises: a failure is
    // shown in the plain box; the address found is UltimoCep().
    void DefinirConsultaCep(std::unique_ptr<IConsultaCep> servico) { m_consultaCep = std::move(servico); }
    void BuscaCep(const QString &cep);
    // The postal-code service itself, for screens that fall back on data of
    // their own when it fails (the platform's unless one was given).
    IConsultaCep &ConsultaCep();
    const TEnderecoDoCep &UltimoCep() const { return m_ultimoCep; }
    TEnderecos Enderecos() { return TEnderecos(Conexao()); }
    // On the entity layer's connection.
    void InsereNovoCEP(const QString &cep, const QString &Endereco, const QString &complemento, const QString &uf,
                       const QString &Estado, const QString &Cidade, const QString &Bairro);

    // The small lookups, record posts and record lookups of the register and
    // service screens, on the main connection.
    TConsultasDeCadastro Cadastros() { return TConsultasDeCadastro(Conexao()); }
    QString GetObra(const QString &codigo);

    // Customer balances, open sales, cash book and stock entries, on the
    // main connection for the logged-in company.
    TConsultasDeVenda Vendas() { return TConsultasDeVenda(Conexao(), m_sessao.CODCONS, m_sessao.CDEMP); }
    // The sale's items into the main window's list; afterwards the main
    // connection is closed (the next access reopens it) unless a
    // transaction is open on it.
    void carregarItemDaVenda(int nrven, int empven, const QString &impressora, QList<QStringList> &ListaDeItens);

    // What a dashboard refresh needs: a copy of the main connection's
    // parameters (the refresh opens its own connection, through the tunnel
    // when there is one) and the logged-in company. False before the login.
    bool OrigemDoPainel(TVendrixDbConnectionInfo &conexao, TGeradorDeGraficos::Parametros &parametros) const;

    // Payment receipts: the receipt is inserted into t_recibo and its number,
    // assigned by the database and read back with the insert, is returned
    // (two terminals recording at once get different numbers).
    int GerarRecibo(TT_RECIBO &Recibo);
    // The printers registered for the company ("local", "descricao" of
    // t_printers in autocod order), left open on the module's shared query.
    QSqlQuery &GetImpressoras(const QString &cdemp);
    QSqlQuery &qview() { return m_qview; }
    // The printouts, through the receipt-printer services of devices.
    void DefinirImpressao(std::shared_ptr<IImpressaoDoDM> impressao) { m_impressao = std::move(impressao); }
    void ImprimirTexto(const QStringList &Texto, const QString &porta);
    void ImprimirRecibo(bool DuasVias, bool ModoGrafico, bool Assina, bool ParaFornecedor, const TT_RECIBO &Recibo,
                        quint16 a, quint16 d, quint16 m, const QStringList &mes);
    void ImprimirOrcamento(const TT_ORC &T_ORC);
    // With the logo and letterhead of `empresaDoLogo` (0: the quote's company).
    void ImprimirOrcamento(const TT_ORC &T_ORC, int empresaDoLogo);

    // A new instalment row belongs to the payment method it is entered under.
    static void t_fpgto2AfterInsert(TT_FPGTO2 &novo, const TT_FPGTO &mestre);

    // The chart palette: 50 entries, 1 to 23 as listed, the rest black.
    static const std::array<QColor, 50> &cores();

private:
    class ProgressoDaMigracao;
    void antesDeConectar();
    void depoisDeConectar();
    void liberarConsulta(QThread *thread);

    std::unique_ptr<Session> m_conn;
    std::function<bool(Session &)> m_antecipada;
    std::function<const ConferenciaDoEsquema *()> m_conferenciaAntecipada;
    std::unique_ptr<WalCheckpointer> m_checkpointer; // SQLite only, while connected
    std::unique_ptr<TTunelSsh> m_tunel;
    bool m_conexaoLiberadaPorLogin = false;
    bool m_atualizacaoBancoLiberadaPorLogin = false;
    QString m_bancouser;

    IStatusProcessamento *m_status = nullptr;
    bool m_statusVisivel = false;
    QString m_etapaExibida;   // the step and message the window shows now
    QString m_mensagemExibida;
    std::shared_ptr<IAtualizadorDoBanco> m_atualizador;
    std::function<bool()> m_online;

    TSessaoDoLogin m_sessao;
    TConfirmacaoDeSenha m_confirmacao;
    std::unique_ptr<IConsultaCep> m_consultaCep;
    Correio m_correio;
    TEnderecoDoCep m_ultimoCep;

    QSqlQuery m_qview;
    std::shared_ptr<IImpressaoDoDM> m_impressao;

    std::mutex m_consultaLock;
    std::map<QThread *, std::unique_ptr<Session>> m_consultas;
};

} // namespace vx
