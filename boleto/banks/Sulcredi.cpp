/*
 * Builds and registers Sulcredi titles around one 19-digit own-number base that a private method
 * validates and pads. The printed own number, the barcode free field, the check digit and the CNAB
 * 240 record all start from that base, so they cannot disagree about the number. The base throws
 * on a bad agreement or title number, so printing fails on the same input as the remittance. The
 * 240 detail first settles whether interest, protest and write-off apply, then fills one value
 * table and hands it to the remittance for three segments.
 */
#include "boleto/banks/Sulcredi.h"

#include "boleto/banks/Comuns.h"
#include "boleto/engine/Boleto.h"
#include "boleto/engine/Remessa.h"
#include "core/util/Error.h"

#include <cmath>

namespace vx::boleto {

using namespace Texto;

// Checks both typed parts before padding, because padding would hide a bad value. Agreement "1234"
// and number "56" give "0001234", "9" and "00000000056", 19 digits in all. The base must keep that
// length, since the free field relies on it.
QString Sulcredi::baseDoNossoNumero(const Titulo &t) const
{
    const QString convenio = cedente().Convenio.trimmed();
    // Cutting the agreement would print and register another beneficiary's number.
    if (convenio.size() > 7 || convenio != digitos(convenio))
        throw Error(QStringLiteral("O %1 não pode ser gerado: o convênio (Convenio) \"%2\" do beneficiário deve ter até "
                                   "7 dígitos no nosso número da Sulcredi.")
                        .arg(t.identificacao(), convenio));
    // The title number gets the same treatment as the agreement: a letter, a dash or a twelfth
    // digit stops the title instead of being dropped.
    const QString numero = t.NossoNumero().trimmed();
    if (numero != digitos(numero) || numero.size() > 11)
        throw Error(QStringLiteral("O %1 não pode ser gerado: o nosso número (NossoNumero) \"%2\" deve ter até 11 dígitos.")
                        .arg(t.identificacao(), numero));
    return convenio.rightJustified(7, u'0') + u'9' + numero.rightJustified(11, u'0');
}

// The digit covers the padded base, not just the title's number, so changing the agreement changes
// the digit as well. The weights alternate between 2 and 1.
QString Sulcredi::CalcularDigitoVerificador(const Titulo &t) const
{
    CalcDigito m;
    m.Formula = FormulaDigito::frModulo10;
    m.MultiplicadorInicial = 2;
    m.MultiplicadorFinal = 1;
    m.Documento = baseDoNossoNumero(t);
    m.Calcular();
    return QString::number(m.DigitoFinal);
}

QString Sulcredi::MontarCampoNossoNumero(const Titulo &t) const
{
    return baseDoNossoNumero(t) + u'-' + CalcularDigitoVerificador(t);
}

QString Sulcredi::DefineCampoLivreCodigoBarras(const Titulo &t) const
{
    // The five fixed characters, the 19-digit base and one check digit fill the 25 positions of a
    // boleto's free field. The digit follows without the dash used in print.
    return QStringLiteral("01000") + baseDoNossoNumero(t) + CalcularDigitoVerificador(t);
}

// The headers carry the agreement as typed, right-aligned among blanks.
QString Sulcredi::DefineCampoConvenio(int) const
{
    return cedente().Convenio.trimmed();
}

QString Sulcredi::MontarReservadoHeader240() const
{
    return {};
}

void Sulcredi::GerarRegistroTransacao240(Titulo &t, Remessa &r)
{
    const Cedente &c = cedente();
    const Sacado &s = t.sacado;
    const SacadoAvalista &a = s.Avalista;
    // Interest is tested after rounding to the decimals the profile sends. With two decimals,
    // 0.004 becomes 0.4 and rounds to 0, so the title goes out as having no interest: code 3, no
    // date and a zero amount.
    const bool mora = std::nearbyint(t.ValorMoraJuros * std::pow(10.0, perfil().CasasDecimaisMoraJuros)) > 0;
    const QString codigoMora = mora ? DefineCodigoMoraJuros(t) : QStringLiteral("3");
    const bool protesto = t.DataProtesto().isValid() && t.DiasDeProtesto() > 0;
    // Write-off needs a date strictly after the due date, which keeps the day count below at 1 or
    // more.
    const bool baixa = t.DataBaixa.isValid() && t.DataBaixa > t.Vencimento();
    const QString cep = digitos(s.CEP);
    Valores v = valoresDoTitulo(t);
    inserirSacadoAparadoCepEmDuasPartes(v, s, s.Logradouro + u' ' + s.Numero + u' ' + s.Complemento, cep);
    // Amounts are written as whole numbers: interest of 1.25 becomes "125" and a 2% fine becomes
    // "200". Only interest code 2 goes through the shared formatter, with 15 places. Without
    // protest the code is 3 with zero days. Without write-off both fields stay empty, while a
    // write-off 15 days after the due date is sent as "015".
    v.insert({
        {QStringLiteral("agencia"), digitos(c.Agencia())},
        {QStringLiteral("conta"), digitos(c.Conta())},
        {QStringLiteral("digito_conta"), DefineDigitoConta()},
        {QStringLiteral("digito_agencia_conta"), DefineDigitoAgenciaConta()},
        {QStringLiteral("nosso_numero"), baseDoNossoNumero(t) + CalcularDigitoVerificador(t)},
        {QStringLiteral("caracteristica"), DefineCaracteristicaTitulo(t)},
        {QStringLiteral("tipo_carteira"), c.tipoCarteira == TipoCarteira::tctSimples ? QStringLiteral("2") : QStringLiteral("1")},
        {QStringLiteral("tipo_documento"), DefineTipoDocumento()},
        {QStringLiteral("numero_documento"), t.NumeroDocumento.left(15)},
        {QStringLiteral("especie"), DefineEspecieDoc(t)},
        {QStringLiteral("aceite"), t.Aceite == AceiteTitulo::atSim ? QStringLiteral("A") : QStringLiteral("N")},
        {QStringLiteral("codigo_mora"), codigoMora},
        {QStringLiteral("data_mora"), mora ? DefineDataMoraJuros(t) : QDate()},
        {QStringLiteral("valor_mora"), !mora ? QStringLiteral("0")
                                       : codigoMora == u"2" ? FormatarMoraJurosRemessa(15, t)
                                                            : QString::number(qint64(std::nearbyint(t.ValorMoraJuros * 100)))},
        {QStringLiteral("codigo_desconto"), DefineCodigoDesconto(t)},
        {QStringLiteral("data_desconto"), DefineDataDesconto(t)},
        {QStringLiteral("seu_numero"), t.SeuNumero},
        {QStringLiteral("codigo_protesto"), protesto ? DefineCodigoProtesto(t) : QStringLiteral("3")},
        {QStringLiteral("dias_protesto"), protesto ? t.DiasDeProtesto() : 0},
        {QStringLiteral("codigo_baixa"), baixa ? QStringLiteral("1") : QString()},
        {QStringLiteral("dias_baixa"), baixa ? QString::number(t.Vencimento().daysTo(t.DataBaixa)).rightJustified(3, u'0') : QString()},
        {QStringLiteral("tipo_inscricao_sacado"), DefineTipoInscricaoSacado(t).right(1)},
        {QStringLiteral("tipo_inscricao_avalista"), DefineTipoInscricaoAvalista(t)},
        {QStringLiteral("cnpj_avalista"), digitos(a.CNPJCPF)},
        {QStringLiteral("nome_avalista"), a.NomeAvalista},
        {QStringLiteral("codigo_multa"), DefineCodigoMulta(t)},
        {QStringLiteral("data_multa"), DefineDataMulta(t)},
        {QStringLiteral("valor_multa"), QString::number(qint64(std::nearbyint(t.PercentualMulta * 100)))},
    });
    // The three segments read the same table, so a key used by more than one of them carries the
    // same value in each.
    r.adicionarSegmentos({QStringLiteral("p"), QStringLiteral("q"), QStringLiteral("r")}, v, t);
}

} // namespace vx::boleto
