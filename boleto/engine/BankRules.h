#pragma once

#include "boleto/engine/CalcDigito.h"
#include "boleto/engine/PerfilDoBanco.h"
#include "boleto/engine/LayoutsDosBancos.h"
#include "boleto/engine/Tipos.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace vx::boleto {

class Boleto;
class Cedente;
class Remessa;
class Titulo;

struct NossoNumeroRemessa
{
    QString numero;
    QString digito;
};

// The rules of one bank: its constants (a row of the bank table) and the
// operations in which a bank may differ, each with the FEBRABAN default. A
// bank is a row plus, only for what it does its own way, a small class
// derived from this one. The bank's answers to remittances (return files)
// are not read by this system, so that side is not here.
class BankRules
{
public:
    BankRules(const Boleto &boleto, PerfilDoBanco perfil);
    virtual ~BankRules() = default;
    BankRules(const BankRules &) = delete;
    BankRules &operator=(const BankRules &) = delete;

    const Boleto &componente() const { return *m_boleto; }
    const Cedente &cedente() const;
    const PerfilDoBanco &perfil() const { return m_perfil; }
    // Values a screen may adjust for the life of this bank object.
    PerfilDoBanco &perfilAjustavel() { return m_perfil; }

    QString Nome() const { return m_perfil.Nome; }
    int Numero() const { return m_perfil.Numero; }
    int Digito() const { return m_perfil.Digito; }
    QStringList OrientacoesBanco;
    // The CIP code the screens set for the collection types that print it.
    QString CIP;

    // Payment place, barcode and displayed fields.
    virtual QString GetLocalPagamento() const;
    virtual QString CalcularDigitoCodigoBarras(const QString &codigo43) const;
    virtual QString CalcularFatorVencimento(const QDate &data) const;
    virtual QString MontarBaseDigitoNossoNumero(const Titulo &t) const;
    // The own number's digit rule before its document: modulus 11 with the
    // row's weights. Each calculation starts from a fresh copy of it, so no
    // call leaves a setting behind for the next one.
    virtual CalcDigito RegraDoDigito() const;
    // The digit the finished calculation gives.
    virtual QString ObterDigitoFinalModulo(const CalcDigito &modulo) const;
    // The check key when the row declares one (ChaveASBACE); else the row's
    // "barras-campolivre" table when it has one, from ValoresDoCampoLivre;
    // empty otherwise.
    virtual QString DefineCampoLivreCodigoBarras(const Titulo &t) const;
    virtual QString CalcularDigitoVerificador(const Titulo &t) const;
    // The own-number digit the boleto prints and the file carries: what the
    // receivable keeps as its digit. The check digit for most banks; a bank
    // that prints another one says so here.
    virtual QString DigitoImpressoDoNossoNumero(const Titulo &t) const;
    virtual int CalcularTamMaximoNossoNumero(const QString &carteira, const QString &nossoNumero,
                                             const QString &convenio) const;
    // 44 digits, or an error naming the title: a bank without a free field
    // or an amount above 99.999.999,99 cannot make a barcode.
    virtual QString MontarCodigoBarras(const Titulo &t) const;
    // Five fields, 54 characters, 47 of them digits.
    QString MontarLinhaDigitavel(const QString &codigoBarras, const Titulo &t) const;
    // The own number as typed; with its check digit where the row says so.
    virtual QString MontarCampoNossoNumero(const Titulo &t) const;
    virtual QString MontarCampoCodigoCedente(const Titulo &t) const;
    virtual QString MontarCampoCarteira(const Titulo &t) const;
    virtual QString DefineAceiteImpressao(const Titulo &t) const;

    // The check key of the banks whose row declares one: the bank gives the
    // 23-digit body, the digits follow the row's rule.
    virtual QString CorpoDaChaveASBACE(const Titulo &t) const;
    QString ChaveASBACE(const Titulo &t) const;
    QString DigitosDaChaveASBACE(const QString &corpo) const;
    // The key for report templates: empty unless the row offers it.
    QString ChaveASBACEParaModelos(const Titulo &t) const;

    // Mandatory data of the beneficiary; the check digits the row makes
    // optional are not.
    virtual void EhObrigatorioAgencia() const;
    virtual void EhObrigatorioAgenciaDV() const;
    virtual void EhObrigatorioConta() const;
    virtual void EhObrigatorioContaDV() const;
    virtual void EhObrigatorioNomeBeneficiario() const;

    // Codes of the remittance records.
    virtual QString FormatarMoraJurosRemessa(int largura, const Titulo &t) const;
    virtual NossoNumeroRemessa DefineNossoNumeroDigitoRemessa(const Titulo &t) const;
    virtual QString DefineEspecieDoc(const Titulo &t) const;
    virtual QString DefineTipoInscricaoSacado(const Titulo &t) const;
    virtual QString DefineTipoInscricaoAvalista(const Titulo &t) const;
    virtual QString DefineCodigoDistribuicao(const Titulo &t) const;
    virtual QString DefineInstrucaoProtestoBaixa(const Titulo &t) const;
    virtual QString DefineCaracteristicaTitulo(const Titulo &t) const;
    virtual QString DefineCodigoNegativacao(const Titulo &t) const;
    virtual QString DefineCodigoProtesto(const Titulo &t) const;
    virtual QString DefineAceite(const Titulo &t) const;
    virtual QString DefineCodigoMoraJuros(const Titulo &t) const;
    virtual QDate DefineDataMoraJuros(const Titulo &t) const;
    virtual QString DefineCodigoDesconto(const Titulo &t) const;
    virtual QDate DefineDataDesconto(const Titulo &t) const;
    virtual QString DefineCodigoMulta(const Titulo &t) const;
    virtual QDate DefineDataMulta(const Titulo &t) const;
    virtual QString DefineTipoInscricaoCedente() const;
    virtual QString DefineResponsavelEmissao() const;
    virtual QString DefineCampoConvenio(int largura) const;
    virtual QString DefineDigitoAgencia() const;
    virtual QString DefineDigitoConta() const;
    virtual QString DefineDigitoAgenciaConta() const;
    virtual QString MontarReservadoHeader240() const;
    virtual QString DefineContaHeader240() const;
    virtual QString DefineTipoDocumento() const;
    virtual QString TipoDescontoToString(TipoDesconto tipo) const;
    virtual QString TipoOcorrenciaToCodRemessa(TipoOcorrencia tipo) const;
    virtual double CalcularPadraoJuros(const Titulo &t) const;
    virtual double CalcularPadraoMulta(const Titulo &t) const;

    // Records. CNAB 400 operations append lines to the run; a CNAB 240
    // detail appends its segments. Titles are the writer's copies.
    virtual void GerarRegistroHeader400(int numeroRemessa, Remessa &r);
    virtual void GerarRegistroTransacao400(Titulo &t, Remessa &r);
    virtual QString MontaInstrucoesCNAB400(Titulo &t, int numeroRegistro, Remessa &r);
    virtual void GerarRegistroTrailler400(Remessa &r);
    virtual void GerarRegistroHeader240(int numeroRemessa, Remessa &r);
    virtual void GerarRegistroTransacao240(Titulo &t, Remessa &r);
    virtual void GerarRegistroTrailler240(Remessa &r);
    // Why a remittance in a layout the bank's row does not offer is refused.
    virtual QString MensagemDeLayoutRecusado(LayoutRemessa layout) const;
    // The file to write: the name the user gave, else the first of the
    // day's names (NomeDaRemessaDoDia) no file in the remittance folder has
    // yet; an error when the day's names are used up.
    virtual QString CalcularNomeArquivoRemessa() const;

protected:
    // What a free-field table may name: agency, account, operation,
    // agreement and beneficiary code as entered, wallet trimmed, own number
    // and its digit.
    virtual Valores ValoresDoCampoLivre(const Titulo &t) const;
    // Modulo 10, weights 2, 1 from the right, over digits only.
    QString digitoModulo10(const QString &base, const Titulo &t) const;
    // The name of the day's remittance number `n` in `pasta`, by the bank's
    // pattern; the numbers run from PrimeiraRemessaDoDia to
    // UltimaRemessaDoDia. The base: cb + day and month + n.rem.
    virtual QString NomeDaRemessaDoDia(const QString &pasta, int n) const;
    virtual int PrimeiraRemessaDoDia() const { return 1; }
    virtual int UltimaRemessaDoDia() const;
    // Who issues and sends the boleto, in the bank's codes for the
    // beneficiary, the bank, the bank reissuing and the bank not reissuing.
    // These layouts have no code for a boleto the bank pre-issues: refused.
    QString codigoDeEmissao(const Titulo &t, const QString &cliente, const QString &banco, const QString &reemite,
                            const QString &naoReemite) const;
    // The default header blocks use the beneficiary's account digits; the
    // header may fix the agency/account digit first.
    Cedente &cedenteParaHeader() const;
    // The values of the default CNAB 400 header, for a bank that changes one.
    Valores valoresDoHeader400(int numeroRemessa, const Remessa &r) const;
    // The values most detail records take as they stand: the bank's number,
    // the title's movement code (TipoOcorrenciaToCodRemessa) and its
    // document number, due date, amount, issue date, discount, IOF and
    // rebate. A bank inserts over them what it writes its
    // own way; a field its layout does not name is not written.
    Valores valoresDoTitulo(const Titulo &t) const;
    // What the CNAB 240 file and lot headers of most banks share: bank,
    // beneficiary's inscription type, CNPJ digits and name, the run's date
    // and time, the remittance number and the row's layout versions. A bank
    // inserts over them the fields it writes its own way; a field its
    // layout does not name is not written.
    Valores valoresDoHeader240(int numeroRemessa, const Remessa &r) const;

private:
    const Boleto *m_boleto;
    PerfilDoBanco m_perfil;
};

// Due factor: days from 2000-07-03, modulo 9000, plus 1000 (2025-02-21 is
// 9999 and 2025-02-22 starts again at 1000); "0000" without a date.
QString fatorDeVencimento(const QDate &data);

} // namespace vx::boleto
