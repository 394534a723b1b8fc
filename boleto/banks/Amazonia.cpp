/*
 * Formats the own number, its digit, the barcode's free field and the CNAB 240 records for this
 * bank. The agreement and the wallet decide the own number's size, and NossoNumeroFormatado
 * applies that size for both the printed field and the P segment. The detail step also turns the
 * title's document kind into the bank's code and leaves it on the title. The trailers count the
 * detail records already held by the remittance, so they must come after every title. The CNAB 400
 * steps only throw.
 */
#include "boleto/banks/Amazonia.h"

#include "boleto/banks/Comuns.h"
#include "boleto/engine/Boleto.h"
#include "boleto/engine/Remessa.h"
#include "core/util/Error.h"

#include <QFileInfo>

namespace vx::boleto {

using namespace Texto;

namespace {

// Both alignments cut as well as pad, and both cuts keep the leading characters: "123456" in width
// 4 gives "1234" either way. Left alignment fills with blanks, right alignment with zeros.
QString ajustado(const QString &texto, int largura, bool aEsquerda)
{
    return aEsquerda ? texto.leftJustified(largura, u' ', true) : texto.rightJustified(largura, u'0', true);
}

// Blank, non-numeric or overflowing text gives 0.
int comoInteiro(const QString &texto)
{
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    return ok ? n : 0;
}

} // namespace

void Amazonia::exigirConvenio() const
{
    // Without this stop an empty agreement would count as one of four characters or fewer and
    // quietly select the 16-position size.
    if (cedente().Convenio.isEmpty())
        throw Error(QStringLiteral("Banco da Amazonia requer que o número do convênio seja informado."));
}

int Amazonia::CalcularTamMaximoNossoNumero(const QString &carteira, const QString &, const QString &) const
{
    exigirConvenio();
    // The wallet is tested first, so "001" gets 20 positions whatever the agreement. Otherwise
    // agreement "1234" gives 16 and "1234567" gives 10. The agreement is read from the
    // beneficiary, not from the parameter.
    if (carteira == u"001")
        return 20;
    return cedente().Convenio.trimmed().size() <= 4 ? 16 : 10;
}

QString Amazonia::NossoNumeroFormatado(const Titulo &t) const
{
    const int tamanho = CalcularTamMaximoNossoNumero(t.Carteira(), t.NossoNumero(), cedente().Convenio);
    return ajustado(t.NossoNumero(), tamanho, t.Carteira() == u"001");
}

// Modulus 11 over the first eleven positions of the number laid out in sixteen. Outside wallet
// "001", "1234567" becomes "0000000001234567": only the 1 and the 2 fall in range, weighing 8 and
// 9, so the sum is 26, the remainder 4 and the digit 7.
QString Amazonia::CalcularDigitoVerificador(const Titulo &t) const
{
    exigirConvenio();
    const QString base = ajustado(digitos(t.NossoNumero()), 16, t.Carteira() == u"001");
    static const int pesos[] = {7, 8, 9, 2, 3, 4, 5, 6, 7, 8, 9};
    int soma = 0;
    // Wallet "001" fills with blanks on the right, and those count as zero here.
    for (int i = 0; i < 11; ++i)
        soma += (base.at(i).isDigit() ? base.at(i).digitValue() : 0) * pesos[i];
    const int resto = soma % 11;
    if (resto == 0)
        return QStringLiteral("0");
    // Eleven minus 1 would be 10, which does not fit one position, hence the letter.
    if (resto == 1)
        return QStringLiteral("X");
    return QString::number(11 - resto);
}

// The barcode leaves 25 positions for this field. Wallet "001" reaches them with a three-digit
// agency, its digit, seven digits of the number, the six-digit due date and eight zeros. The other
// wallets use 3 + 1 + 4 + 16 and a final "8".
QString Amazonia::DefineCampoLivreCodigoBarras(const Titulo &t) const
{
    exigirConvenio();
    const Cedente &c = cedente();
    if (t.Carteira() == u"001")
        return c.Agencia() + c.AgenciaDigito + digitos(t.NossoNumero()).right(7)
               + t.Vencimento().toString(QStringLiteral("ddMMyy")) + QStringLiteral("00000000");
    return zeros(digitos(c.Agencia()), 3) + zeros(digitos(c.AgenciaDigito), 1) + zeros(digitos(c.Convenio), 4).left(4)
           + zeros(digitos(t.NossoNumero()), 16) + QStringLiteral("8");
}

QString Amazonia::MontarCampoNossoNumero(const Titulo &t) const
{
    const QString numero = NossoNumeroFormatado(t);
    // The digit is printed only for a four-character agreement outside wallet "001"; elsewhere the
    // number stands alone.
    if (cedente().Convenio.size() == 4 && t.Carteira() != u"001")
        return numero + u'.' + CalcularDigitoVerificador(t);
    return numero;
}

QString Amazonia::MontarCampoCodigoCedente(const Titulo &) const
{
    const Cedente &c = cedente();
    return c.Agencia() + u'-' + c.AgenciaDigito + QStringLiteral(" / ") + comoNumero(c.Conta()) + u'-' + c.ContaDigito;
}

QString Amazonia::NomeDaRemessaDoDia(const QString &pasta, int n) const
{
    const Boleto &b = componente();
    // The suffix is the day's file number in three positions, as in ".001", which fits the daily
    // limit of 999. The date comes from the component's clock rather than straight from the
    // system.
    return pasta + QStringLiteral("/VAN_AMZ") + b.relogio().today().toString(QStringLiteral("yyyyMMdd"))
           + zeros(cedente().CodigoCedente, 10)
           + (b.layoutRemessa == LayoutRemessa::c400 ? QStringLiteral("_CNAB400REM") : QStringLiteral("_CNAB240REM"))
           + u'.' + QString::number(n).rightJustified(3, u'0');
}

void Amazonia::GerarRegistroHeader240(int numeroRemessa, Remessa &r)
{
    exigirConvenio();
    const Cedente &c = cedente();
    Valores v = valoresDoHeader240(numeroRemessa, r);
    v.insert({
        {QStringLiteral("convenio"), digitos(c.Convenio)},
        {QStringLiteral("agencia"), digitos(c.Agencia())},
        {QStringLiteral("digito_agencia"), primeiro(c.AgenciaDigito, u'0')},
        {QStringLiteral("conta"), c.Conta()},
        {QStringLiteral("digito_conta"), primeiro(c.ContaDigito, u'0')},
        {QStringLiteral("nome_cedente"), semAcentos(c.Nome)},
        {QStringLiteral("ambiente"), componente().Homologacao ? QStringLiteral("REMESSA-TESTE") : QStringLiteral("REMESSA-PRODUCAO")},
    });
    r.adicionarHeaders240(v);
}

void Amazonia::GerarRegistroTransacao240(Titulo &t, Remessa &r)
{
    const Cedente &c = cedente();
    const Sacado &s = t.sacado;
    const QString movimento = TipoOcorrenciaToCodRemessa(t.OcorrenciaOriginal.Tipo);

    const QString emissao = codigoDeEmissao(t, QStringLiteral("22"), QStringLiteral("11"), QStringLiteral("41"), QStringLiteral("52"));

    // The bank numbers the titles of these wallets when it issues them.
    static const QList<int> carteirasDoBanco{11, 31, 51, 12, 15, 17};
    QString numero, digito;
    // Twenty zeros and a blank digit stand for a number still to be assigned. After the trimming
    // below, only "0" and the blank remain.
    if (carteirasDoBanco.contains(comoInteiro(t.Carteira())) && c.responEmissao != ResponEmissao::tbCliEmite
        && comoInteiro(t.NossoNumero()) == 0) {
        numero = QString(20, u'0');
        digito = QStringLiteral(" ");
    } else {
        numero = NossoNumeroFormatado(t);
        // Numbers of 20 positions and seven-character agreements go without a digit.
        const bool semDigito = CalcularTamMaximoNossoNumero(t.Carteira(), t.NossoNumero(), c.Convenio) == 20
                               || c.Convenio.size() == 7;
        digito = semDigito ? QString() : CalcularDigitoVerificador(t);
    }
    qsizetype zerosAEsquerda = 0;
    // Stops one short of the end, so a number made only of zeros keeps its last "0" instead of
    // vanishing.
    while (zerosAEsquerda < numero.size() - 1 && numero.at(zerosAEsquerda) == u'0')
        ++zerosAEsquerda;
    numero = numero.mid(zerosAEsquerda);

    static const QHash<QString, QString> especies{
        {QStringLiteral("DM"), QStringLiteral("02")}, {QStringLiteral("RC"), QStringLiteral("17")},
        {QStringLiteral("NP"), QStringLiteral("12")}, {QStringLiteral("NS"), QStringLiteral("16")},
        {QStringLiteral("ND"), QStringLiteral("19")}, {QStringLiteral("DS"), QStringLiteral("04")}};
    // Written back to the title. A kind missing from the table passes unchanged, so a title
    // already holding "02" keeps it when generated again.
    t.EspecieDoc = especies.value(t.EspecieDoc, t.EspecieDoc);

    // A protest or write-off date counts only when it falls after the due date; on or before it,
    // the title goes out as if it had none.
    const bool protesto = t.DataProtesto().isValid() && t.DataProtesto() > t.Vencimento();
    const qint64 diasProtesto = protesto ? t.Vencimento().daysTo(t.DataProtesto()) : 0;
    const bool baixa = t.DataBaixa.isValid() && t.DataBaixa > t.Vencimento();
    int codigoBaixa = 1;
    // A write-off date selects 3 only under movement "31"; a protest without a write-off selects
    // 2; all else stays at 1.
    if (movimento == u"31" && baixa)
        codigoBaixa = 3;
    else if (protesto && !baixa)
        codigoBaixa = 2;
    const bool mora = t.ValorMoraJuros > 0;
    const bool desconto = t.ValorDesconto > Currency();
    const bool multa = t.PercentualMulta > 0;
    Valores v = valoresDoTitulo(t);
    inserirContaComoDigitada(v, c);
    // The protest code depends on the distance from the due date: five days give 2, six give 1, no
    // protest gives 3. A discount without a date uses code 3 instead of 1.
    v.insert({
        {QStringLiteral("nosso_numero"), numero + digito},
        {QStringLiteral("carteira"), QString::number(comoInteiro(t.Carteira())).left(1)},
        {QStringLiteral("tipo_documento"), DefineTipoDocumento()},
        {QStringLiteral("emissao"), emissao},
        {QStringLiteral("especie"), t.EspecieDoc},
        {QStringLiteral("aceite"), DefineAceite(t)},
        {QStringLiteral("codigo_mora"), mora ? 1 : 3},
        {QStringLiteral("data_mora"), DefineDataMoraJuros(t)},
        {QStringLiteral("valor_mora"), mora ? t.ValorMoraJuros : 0.0},
        {QStringLiteral("codigo_desconto"), !desconto ? 0 : t.DataDesconto.isValid() ? 1 : 3},
        {QStringLiteral("data_desconto"), desconto ? t.DataDesconto : QDate()},
        {QStringLiteral("valor_desconto"), QVariant::fromValue(desconto ? t.ValorDesconto : Currency())},
        {QStringLiteral("seu_numero"), t.SeuNumero},
        {QStringLiteral("codigo_protesto"), !protesto ? 3 : diasProtesto > 5 ? 1 : 2},
        {QStringLiteral("dias_protesto"), diasProtesto},
        {QStringLiteral("codigo_baixa"), codigoBaixa},
        {QStringLiteral("dias_baixa"), baixa ? t.Vencimento().daysTo(t.DataBaixa) : 0},
        {QStringLiteral("tipo_inscricao_sacado"), s.pessoa == Pessoa::pJuridica ? 2 : 1},
        {QStringLiteral("cnpj_sacado"), digitos(s.CNPJCPF)},
        {QStringLiteral("nome_sacado"), semAcentos(s.NomeSacado)},
        {QStringLiteral("endereco_sacado"), semAcentos(s.Logradouro + u' ' + s.Numero + u' ' + s.Complemento)},
        {QStringLiteral("bairro_sacado"), semAcentos(s.Bairro)},
        // Digits only: a formatted CEP is wider than its eight positions.
        {QStringLiteral("cep_sacado"), digitos(s.CEP)},
        {QStringLiteral("cidade_sacado"), semAcentos(s.Cidade)},
        {QStringLiteral("uf_sacado"), semAcentos(s.UF)},
        {QStringLiteral("codigo_multa"), multa ? 2 : 0},
        {QStringLiteral("data_multa"), multa ? t.DataMoraJuros : QDate()},
        {QStringLiteral("percentual_multa"), multa ? t.PercentualMulta : 0.0},
    });
    r.adicionarSegmentos({QStringLiteral("p"), QStringLiteral("q"), QStringLiteral("r")}, v, t);
}

void Amazonia::GerarRegistroTrailler240(Remessa &r)
{
    // The lot adds its own header and trailer to the details, and the file adds two more: six
    // detail records give 8 and 10. The extra lot field is filled only when the profile's own
    // number has 20 positions.
    const Valores v{
        {QStringLiteral("banco"), Numero()},
        {QStringLiteral("registros_lote"), r.registrosDeDetalhe() + 2},
        {QStringLiteral("registros_arquivo"), r.registrosDeDetalhe() + 4},
        {QStringLiteral("lotes_nosso_numero_20"), perfil().TamanhoMaximoNossoNum == 20 ? QStringLiteral("000003") : QString()},
    };
    r.adicionar(r.montar(QStringLiteral("trailer_lote"), v, nullptr), QStringLiteral("trailer de lote"));
    r.adicionar(r.montar(QStringLiteral("trailer_arquivo"), v, nullptr), QStringLiteral("trailer de arquivo"));
}

void Amazonia::GerarRegistroHeader400(int, Remessa &)
{
    // Throwing here and in the two steps below means that a request for this layout ends in a
    // message and not in an empty record.
    throw Error(QStringLiteral("CNAB 400 não implementado."));
}

void Amazonia::GerarRegistroTransacao400(Titulo &, Remessa &)
{
    throw Error(QStringLiteral("CNAB 400 não implementado."));
}

void Amazonia::GerarRegistroTrailler400(Remessa &)
{
    throw Error(QStringLiteral("CNAB 400 não implementado."));
}

} // namespace vx::boleto
