#pragma once

#include "boleto/engine/BankRules.h"
#include "boleto/engine/Cedente.h"
#include "boleto/engine/Titulo.h"
#include "core/util/Clock.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QTemporaryFile;

namespace vx::boleto {

// What the component asks of the printing side (drawing the boletos is
// not part of the engine).
class ImpressaoDeBoletos
{
public:
    virtual ~ImpressaoDeBoletos() = default;
    virtual bool layoutCarne() const = 0;
    virtual void Imprimir(const class Boleto &boleto) = 0;
    // The PDF of every title; returns its file name.
    virtual QString GerarPDF(const class Boleto &boleto) = 0;
    virtual QString GerarHTML(const class Boleto &boleto) = 0;
    virtual QString NomeArquivo() const = 0;
    // Negative: one file for the run; otherwise the title printed alone.
    virtual int IndiceImprimirIndividual() const = 0;
    virtual QString NomeDoPdfIndividual(int indice) const = 0;
    // The component is going away: the printing side forgets it.
    virtual void componenteDestruido(const class Boleto &boleto) { (void)boleto; }
};

// A message the component composes; the sender behind it (SMTP) fills in
// the account.
struct MensagemDeBoletos
{
    QStringList destinatarios, copias, copiasOcultas;
    QString assunto;
    QStringList html;  // when the sender sends HTML
    QString texto;     // the plain alternative, tags removed
    QStringList anexos; // files attached inline under their own names
};

class CorreioDeBoletos
{
public:
    virtual ~CorreioDeBoletos() = default;
    virtual bool enviaHtml() const = 0;
    virtual void enviar(const MensagemDeBoletos &mensagem) = 0;
};

// The bank types: the bank table and the class of each, set up once by the
// bank family (boleto/banks).
class CatalogoDeBancos
{
public:
    virtual ~CatalogoDeBancos() = default;
    // The row of a collection type; null for an ordinal the table lacks.
    virtual const PerfilDoBanco *perfil(int tipoCobranca) const = 0;
    // The bank object of a row; an error for a class not in this system.
    virtual std::unique_ptr<BankRules> criar(const PerfilDoBanco &perfil, const Boleto &boleto) const = 0;
};
// The catalogue the components use; set by setupBoletoBanks().
void instalarCatalogoDeBancos(const CatalogoDeBancos *catalogo);
const CatalogoDeBancos *catalogoDeBancos();

// One boleto run: the chosen bank, the beneficiary, the titles, and the
// operations on them (checks, remittance file, mail, standard texts).
class Boleto
{
public:
    explicit Boleto(const Clock &relogio = SystemClock::instance());
    ~Boleto();
    Boleto(const Boleto &) = delete;
    Boleto &operator=(const Boleto &) = delete;

    // The bank selector. Choosing another type replaces the bank object
    // (and everything adjusted in it); a type whose class is not in this
    // system is refused with a message and the previous bank stays.
    int TipoCobranca() const { return m_tipoCobranca; }
    void setTipoCobranca(int tipo);
    BankRules &banco() { return *m_banco; }
    const BankRules &banco() const { return *m_banco; }
    // A text the user set, or the bank's own once read.
    QString LocalPagamento() const;
    void setLocalPagamento(const QString &texto);

    Cedente &cedente() { return m_cedente; }
    const Cedente &cedente() const { return m_cedente; }

    Titulo &CriarTituloNaLista();
    int quantidadeDeTitulos() const { return int(m_titulos.size()); }
    Titulo &titulo(int i) { return *m_titulos.at(size_t(i)); }
    const Titulo &titulo(int i) const { return *m_titulos.at(size_t(i)); }
    int posicaoDe(const Titulo &t) const;
    void limparTitulos() { m_titulos.clear(); }

    LayoutRemessa layoutRemessa = LayoutRemessa::c400;
    QString DirArqRemessa;   // relative: below the Vendrix home
    QString NomeArqRemessa;  // empty: the bank names the file
    QString PrefixArqRemessa;
    int NumeroArquivo = 0;
    QDate DataArquivo;       // unset: today
    QDate DataCreditoLanc;
    bool Homologacao = false;
    bool ImprimirMensagemPadrao = true;
    bool RemoveAcentosArqRemessa = false;
    // The bank's web-service version; with "V1" Santander prints its own
    // number without the check digit.
    QString VersaoDF = QStringLiteral("1.2");

    // Called after the bank type changed (the screens refresh what depends on the bank).
    std::function<void(Boleto &)> OnQuandoAlterarBanco;

    ImpressaoDeBoletos *impressao = nullptr;
    CorreioDeBoletos *correio = nullptr;

    const Clock &relogio() const { return *m_relogio; }
    // The folder of remittance files, absolute.
    QString pastaDeRemessa() const;

    void ChecarDadosObrigatorios() const;
    // A title's PIX code came from the bank: one whose CRC does not match
    // would print a QR code no payer's app reads, so it is refused first.
    void ChecarQrCodesPix() const;
    void Imprimir();
    QString GerarPDF();
    QString GerarHTML();
    // Recipients separated by ";" (or "," when there is no ";"); empty parts are skipped.
    void EnviarEmail(const QString &destinatarios, const QString &assunto, const QStringList &copiasOcultas,
                     const QStringList &anexos, const QStringList &copias, bool enviarPdf,
                     const QStringList &mensagem);
    // The standard instruction lines of a title, appended to `linhas`.
    void AdicionarMensagensPadroes(Titulo &t, QStringList &linhas) const;

    // The remittance text, encoded and with CR LF, and the file it belongs
    // to. Built from copies of the titles, which stay as given.
    struct ArquivoDeRemessa
    {
        QString nome;
        QByteArray conteudo;
        // Writes the bytes whole into `saida`, a temporary file beside
        // `nome` that then takes that name, with the mode of every
        // remittance file, whoever writes it: read and write for its owner
        // alone, as it holds the payers' names, tax ids and amounts. False
        // when it could not, the reason in `saida.errorString()`.
        bool gravarEm(QTemporaryFile &saida) const;
    };
    ArquivoDeRemessa GerarRemessaStream(int numeroRemessa);
    // Writes the file through a temporary file renamed at the end; a name
    // that already exists is refused, never replaced. Returns the file name.
    QString GerarRemessa(int numeroRemessa);

private:
    const Clock *m_relogio;
    int m_tipoCobranca = 0;
    std::unique_ptr<BankRules> m_banco;
    mutable QString m_localPagamento;
    Cedente m_cedente;
    std::vector<std::unique_ptr<Titulo>> m_titulos;
};

// The titles' messages are Portuguese; every bank error is a vx::Error.
// Helpers shared by the bank classes.
namespace Texto {
// Upper case of ASCII letters only.
QString maiusculasAscii(const QString &texto);
// Accented letters to plain ones, anything else outside printable ASCII a blank.
QString semAcentos(const QString &texto);
QString digitos(const QString &texto);
// The text read as a whole number (0 when it is not one) written back.
QString comoNumero(const QString &texto);
QString zeros(const QString &texto, int largura); // left zero-fill, first characters kept
QString brancos(const QString &texto, int largura); // right blank-fill, first characters kept
QString primeiro(const QString &texto, QChar seVazio);
} // namespace Texto

} // namespace vx::boleto
