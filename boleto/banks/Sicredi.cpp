/*
 * Builds Sicredi's own number, its barcode field, the name of the day's remittance file, and the
 * CNAB 240 and 400 records. The own number has nine digits: two of the year, one of generation,
 * five of sequence and a check digit; printing, barcode and records take it from
 * MontarCampoNossoNumero. When the bank issues the boleto the number can still be missing, which
 * the records accept and the barcode refuses. The CNAB 400 path writes a detail and then optional
 * records from one map that changes along the way, so their order matters.
 */
#include "boleto/banks/Sicredi.h"

#include "boleto/banks/Comuns.h"
#include "boleto/engine/Boleto.h"
#include "boleto/engine/Remessa.h"
#include "core/util/Error.h"

#include <QFileInfo>

#include <cmath>

namespace vx::boleto {

using namespace Texto;

namespace {

QString ano(const QDate &d)
{
    // An invalid date formats as an empty string, so "00" keeps the two places filled.
    return d.isValid() ? d.toString(QStringLiteral("yy")) : QStringLiteral("00");
}

int diasEntre(const QDate &de, const QDate &ate)
{
    // Negative when the second date comes first; the callers compare the dates before they ask for
    // the distance.
    return int(de.daysTo(ate));
}

bool temLetra(const QString &texto)
{
    // Looks at unaccented Latin letters, which is enough to tell a check digit such as "X" from a
    // post number.
    for (QChar c : texto)
        if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'))
            return true;
    return false;
}

bool bancoEmite(const Cedente &c)
{
    return c.responEmissao == ResponEmissao::tbBancoEmite;
}

} // namespace

// Sicredi's post is kept in the agency digit field. "5" gives "05", while a value with a letter,
// such as "X", is not a post and gives "00".
QString Sicredi::Posto() const
{
    const QString digito = cedente().AgenciaDigito;
    return zeros(temLetra(digito) ? QStringLiteral("00") : digitos(digito), 2).left(2);
}

QString Sicredi::GetLocalPagamento() const
{
    return QStringLiteral("Pagável preferencialmente nas cooperativas de crédito do ") + Nome();
}

QDate Sicredi::DefineDataDesconto(const Titulo &t) const
{
    // The date depends on the kind of discount too: one that does not run up to a given date gets
    // a null date even if the title has one.
    const bool ateData = t.tipoDesconto == TipoDesconto::tdValorFixoAteDataInformada
                         || t.tipoDesconto == TipoDesconto::tdPercentualAteDataInformada;
    return t.ValorDesconto > Currency() && t.DataDesconto.isValid() && ateData ? t.DataDesconto : QDate();
}

// Gives the year and generation part that the check digit covers. A three-character code already
// has the year in it and is used whole; otherwise the year of the document comes first, so 2024
// with code "2" gives "242". The test must match the one in MontarCampoNossoNumero, or the digit
// would be computed over other digits than the printed ones.
QString Sicredi::parteDeGeracao(const Titulo &t) const
{
    if (bancoEmite(cedente()) && t.CodigoGeracao().size() == 3)
        return t.CodigoGeracao();
    return ano(t.DataDocumento) + t.CodigoGeracao();
}

QString Sicredi::CalcularDigitoVerificador(const Titulo &t) const
{
    const Cedente &c = cedente();
    // Agency "0101", post "02", code "12345", part "242" and number "00007" give the text
    // "0101021234524200007" for the modulus 11.
    return QString::number(digitoModulo11Ate(c.Agencia() + Posto() + zeros(c.CodigoCedente, 5).left(5) + parteDeGeracao(t) + t.NossoNumero().right(5), 9));
}

QString Sicredi::TipoDescontoToString(TipoDesconto tipo) const
{
    // The answer depends on the layout chosen in the component: CNAB 240 keeps the common codes,
    // CNAB 400 uses letters, "B" for the three percentage kinds and "A" for the rest, no discount
    // included.
    if (componente().layoutRemessa == LayoutRemessa::c240)
        return BankRules::TipoDescontoToString(tipo);
    switch (tipo) {
    case TipoDesconto::tdPercentualAteDataInformada:
    case TipoDesconto::tdPercentualSobreValorNominalDiaCorrido:
    case TipoDesconto::tdPercentualSobreValorNominalDiaUtil: return QStringLiteral("B");
    default: return QStringLiteral("A");
    }
}

// Prints year, slash, generation, the last five digits, dash and check digit: 2024, "2" and
// "00007" give "24/200007-" and the digit.
QString Sicredi::MontarCampoNossoNumero(const Titulo &t) const
{
    const QString numero = t.NossoNumero().trimmed();
    // A number still to be assigned by the bank gives an empty text, before a digit is computed
    // over zeros. Callers have to expect it.
    if (bancoEmite(cedente()) && (numero.isEmpty() || numero == u"00000"))
        return {};
    // The year is taken from the three-character code and not from the document date, as in
    // parteDeGeracao.
    if (bancoEmite(cedente()) && t.CodigoGeracao().size() == 3)
        return t.CodigoGeracao().left(2) + u'/' + t.CodigoGeracao().mid(2) + numero.right(5) + u'-'
               + CalcularDigitoVerificador(t);
    return ano(t.DataDocumento) + u'/' + t.CodigoGeracao() + numero.right(5) + u'-' + CalcularDigitoVerificador(t);
}

QString Sicredi::nossoNumeroDigitos(const Titulo &t) const
{
    // Without the slash and the dash nine digits remain, or none for a title the bank has yet to
    // number.
    return digitos(MontarCampoNossoNumero(t));
}

// Joins 1 + 1 + 9 + 4 + 2 + 5 + 2 = 24 digits and closes them with a modulus 11 digit over those
// 24, which makes the 25 of the free field.
QString Sicredi::DefineCampoLivreCodigoBarras(const Titulo &t) const
{
    const Cedente &c = cedente();
    const QString numero = nossoNumeroDigitos(t);
    // Besides a missing number, this stops a generation code of the wrong length: an empty one
    // leaves eight digits, and the fields after it would shift.
    if (numero.size() != 9)
        throw Error(QStringLiteral("O %1 ainda não tem o nosso número que o Sicredi dá aos boletos que emite; sem ele "
                                   "não há código de barras. Imprima o boleto depois que o banco o numerar.")
                        .arg(t.identificacao()));
    const QString modalidade = c.Modalidade.trimmed();
    // The first digit comes from the modality, "1" when it is blank. The padding of agency, post
    // and code keeps the total at 24.
    const QString base = (modalidade.isEmpty() ? QStringLiteral("1") : modalidade.left(1)) + QStringLiteral("1") + numero
                         + zeros(digitos(c.Agencia()), 4) + Posto() + zeros(digitos(c.CodigoCedente), 5)
                         + QStringLiteral("10");
    return base + QString::number(digitoModulo11Ate(base, 9));
}

QString Sicredi::MontarCodigoBarras(const Titulo &t) const
{
    return BankRules::MontarCodigoBarras(t);
}

QString Sicredi::MontarCampoCodigoCedente(const Titulo &) const
{
    const Cedente &c = cedente();
    // Agency "0101", post "2" and code "12345" print as "0101.02.12345".
    return c.Agencia() + u'.' + zeros(digitos(c.AgenciaDigito), 2) + u'.' + zeros(c.CodigoCedente, 5);
}

QString Sicredi::NomeDaRemessaDoDia(const QString &pasta, int n) const
{
    // The day's first file is .crm, the following ones .rm1 to .rm9, .m10 to .m99, .100 to .999.
    const QDate hoje = componente().relogio().today();
    // One character a month, so that the base name stays at eight: five of the code, the month,
    // two of the day. October, November and December are "O", "N" and "D"; code "12345" on 7
    // October gives "12345O07".
    static const QString meses = QStringLiteral("123456789OND");
    const QString base = pasta + u'/' + zeros(cedente().CodigoCedente.left(5), 5) + meses.at(hoje.month() - 1)
                         + hoje.toString(QStringLiteral("dd"));
    if (n == 0)
        return base + QStringLiteral(".crm");
    // The prefix shrinks as the number grows, which keeps the extension at three characters up to
    // 999: 1 is ".rm1", 10 is ".m10" and 100 is ".100".
    return base + (n < 10 ? QStringLiteral(".rm") : n < 100 ? QStringLiteral(".m") : QStringLiteral(".")) + QString::number(n);
}

void Sicredi::GerarRegistroHeader240(int numeroRemessa, Remessa &r)
{
    const Cedente &c = cedente();
    Valores v = valoresDoHeader240(numeroRemessa, r);
    v.insert({
        {QStringLiteral("agencia"), digitos(c.Agencia())},
        {QStringLiteral("conta"), digitos(c.Conta())},
        {QStringLiteral("digito_conta"), c.ContaDigito.left(1)},
        {QStringLiteral("digito_agencia_conta"), c.DigitoVerificadorAgenciaConta.left(1)},
    });
    // The header lines pass through maiusculasAscii, the same conversion the segments get when
    // there is no PIX key.
    r.adicionarHeaders240(v, maiusculasAscii);
}

void Sicredi::GerarRegistroTransacao240(Titulo &t, Remessa &r)
{
    const Cedente &c = cedente();
    const Sacado &s = t.sacado;
    const SacadoAvalista &a = s.Avalista;
    // Refused before anything is added to the remittance: an empty or two-character digit has no
    // valid form in its single position.
    if (c.ContaDigito.size() != 1)
        throw Error(QStringLiteral("O dígito da conta do beneficiário (\"%1\") deve ter um caractere para o registro "
                                   "do %2.")
                        .arg(c.ContaDigito, t.identificacao()));
    const QString emissao = codigoDeEmissao(t, QStringLiteral("22"), QStringLiteral("11"), QStringLiteral("41"), QStringLiteral("52"));
    const QString movimento = TipoOcorrenciaToCodRemessa(t.OcorrenciaOriginal.Tipo);
    QString protesto = QStringLiteral("3");
    int dias = 0;
    // Protest comes first, and from the day after the due date; negativation is considered when
    // protest does not apply, and needs three days. Due on the 10th, a protest date of the 15th
    // gives "1" and 5, while a negativation date of the 12th alone leaves "3" and 0.
    if (t.DataProtesto().isValid() && t.DataProtesto() > t.Vencimento()) {
        protesto = QStringLiteral("1");
        dias = diasEntre(t.Vencimento(), t.DataProtesto());
    } else if (t.DataNegativacao().isValid() && t.DataNegativacao() >= t.Vencimento().addDays(3)) {
        protesto = QStringLiteral("8");
        dias = diasEntre(t.Vencimento(), t.DataNegativacao());
    }
    // These two movements override the code chosen above but leave the number of days as it was.
    if (movimento == u"75" || movimento == u"76")
        protesto = QStringLiteral("9");
    static const QHash<QString, QString> especies{
        {QStringLiteral("DMI"), QStringLiteral("03")}, {QStringLiteral("DSI"), QStringLiteral("05")},
        {QStringLiteral("DR"), QStringLiteral("06")},  {QStringLiteral("LC"), QStringLiteral("07")},
        {QStringLiteral("NP"), QStringLiteral("12")},  {QStringLiteral("NPR"), QStringLiteral("13")},
        {QStringLiteral("NS"), QStringLiteral("16")},  {QStringLiteral("RC"), QStringLiteral("17")},
        {QStringLiteral("ND"), QStringLiteral("19")},  {QStringLiteral("BP"), QStringLiteral("32")}};
    // Padded to eight before it is split, so that left(5) and right(3) do not overlap: "01310-100"
    // goes out as "01310" and "100".
    const QString cep = zeros(digitos(s.CEP), 8);
    const QDate dataDesconto = DefineDataDesconto(t);
    QString endereco = s.Logradouro;
    if (!s.Numero.isEmpty())
        endereco += QStringLiteral(", ") + s.Numero;
    const bool comPix = !c.PIX.Chave.isEmpty();
    Valores v = valoresDoTitulo(t);
    // The common values go in first and the bank's after them, because insert() replaces a key
    // that is already there.
    inserirContaDoCedente(v, c);
    // A kind missing from the table is sent as "99". The first discount's date passes through
    // DefineDataDesconto, which looks at the kind of discount; the second and third need just a
    // positive amount. An empty document stays empty rather than being padded, which would turn it
    // into a row of zeros.
    v.insert({
        {QStringLiteral("nosso_numero"), nossoNumeroDigitos(t)},
        {QStringLiteral("tipo_documento"), DefineTipoDocumento()},
        {QStringLiteral("emissao"), emissao},
        {QStringLiteral("especie"), especies.value(t.EspecieDoc, QStringLiteral("99"))},
        {QStringLiteral("aceite"), DefineAceite(t)},
        {QStringLiteral("codigo_mora"), DefineCodigoMoraJuros(t)},
        {QStringLiteral("data_mora"), t.DataMoraJuros},
        {QStringLiteral("valor_mora"), t.ValorMoraJuros},
        {QStringLiteral("codigo_desconto"), TipoDescontoToString(t.tipoDesconto)},
        {QStringLiteral("data_desconto"), dataDesconto.isValid() ? dataDesconto.toString(QStringLiteral("ddMMyyyy")) : QString()},
        {QStringLiteral("seu_numero"), t.SeuNumero},
        {QStringLiteral("codigo_protesto"), protesto},
        {QStringLiteral("dias_protesto"), dias},
        {QStringLiteral("tipo_inscricao_sacado"), s.pessoa == Pessoa::pFisica ? 1 : s.pessoa == Pessoa::pJuridica ? 2 : 9},
        {QStringLiteral("cnpj_sacado"), s.CNPJCPF.isEmpty() ? QString() : zeros(digitos(s.CNPJCPF), 15)},
        {QStringLiteral("nome_sacado"), semAcentos(s.NomeSacado)},
        {QStringLiteral("endereco_sacado"), endereco.trimmed()},
        {QStringLiteral("bairro_sacado"), semAcentos(s.Bairro)},
        {QStringLiteral("cep_sacado"), cep.left(5)},
        {QStringLiteral("sufixo_cep_sacado"), cep.right(3)},
        {QStringLiteral("cidade_sacado"), semAcentos(s.Cidade)},
        {QStringLiteral("uf_sacado"), s.UF},
        // No guarantor is type 0, whatever the empty guarantor's kind of person.
        {QStringLiteral("tipo_inscricao_avalista"),
         a.CNPJCPF.isEmpty() ? 0 : a.pessoa == Pessoa::pFisica ? 1 : a.pessoa == Pessoa::pJuridica ? 2 : 0},
        {QStringLiteral("cnpj_avalista"), a.CNPJCPF.isEmpty() ? QString() : zeros(digitos(a.CNPJCPF), 15)},
        {QStringLiteral("nome_avalista"), semAcentos(a.NomeAvalista)},
        {QStringLiteral("codigo_desconto2"), TipoDescontoToString(t.TipoDesconto2)},
        {QStringLiteral("data_desconto2"), t.ValorDesconto2 > Currency() ? t.DataDesconto2 : QDate()},
        {QStringLiteral("valor_desconto2"), QVariant::fromValue(t.ValorDesconto2)},
        {QStringLiteral("codigo_desconto3"), TipoDescontoToString(t.TipoDesconto3)},
        {QStringLiteral("data_desconto3"), t.ValorDesconto3 > Currency() ? t.DataDesconto3 : QDate()},
        {QStringLiteral("valor_desconto3"), QVariant::fromValue(t.ValorDesconto3)},
        {QStringLiteral("data_multa"), t.DataMulta},
        {QStringLiteral("percentual_multa"), t.PercentualMulta > 0 ? t.PercentualMulta : 0.0},
        {QStringLiteral("chave_pix"), c.PIX.Chave},
        {QStringLiteral("txid"), t.QrCode.txId},
    });
    // The Y segment carries the PIX key, so it is added when the beneficiary has one.
    QStringList segmentos{QStringLiteral("p"), QStringLiteral("q"), QStringLiteral("r")};
    if (comPix)
        segmentos.append(QStringLiteral("y"));
    // The key and its texts keep their case; without one the bank reads upper case.
    r.adicionarSegmentos(segmentos, v, t, [comPix](const QString &linha) { return comPix ? linha : maiusculasAscii(linha); });
}

void Sicredi::GerarRegistroHeader400(int numeroRemessa, Remessa &r)
{
    const Cedente &c = cedente();
    const Valores v{
        {QStringLiteral("codigo_cedente"), c.CodigoCedente},
        {QStringLiteral("cnpj"), digitos(c.CNPJCPF())},
        {QStringLiteral("data_geracao"), r.agora().date().toString(QStringLiteral("yyyyMMdd"))},
        {QStringLiteral("numero_remessa"), numeroRemessa},
    };
    r.adicionar(r.montar(QStringLiteral("header"), v, nullptr), QStringLiteral("header"));
}

// Writes one detail for the title and, after it, the records for messages, informative lines,
// guarantor, second discount and PIX that apply. The title is changed on the way: its interest
// code and its document kind become the bank's letters.
void Sicredi::GerarRegistroTransacao400(Titulo &t, Remessa &r)
{
    const Cedente &c = cedente();
    const Sacado &s = t.sacado;
    const SacadoAvalista &a = s.Avalista;
    bool ok = false;
    int modalidade = c.Modalidade.trimmed().toInt(&ok);
    // A modality that is blank or not a number counts as 1, registered collection; this choice
    // also picks the detail record and its type letter.
    if (!ok)
        modalidade = 1;
    const bool registrada = modalidade == 1;

    // Interest type: the letters of the bank; a code of two characters has no place.
    QString tipoJuros = t.CodigoMora();
    if (tipoJuros == u"1")
        tipoJuros = QStringLiteral("A");
    else if (tipoJuros == u"2")
        tipoJuros = QStringLiteral("B");
    // When the title's code gives no usable letter, the kind of interest decides: a monthly or
    // daily rate is "B", anything else "A".
    if (tipoJuros != u"A" && tipoJuros != u"B")
        tipoJuros = t.CodigoMoraJuros == CodigoJuros::cjTaxaMensal || t.CodigoMoraJuros == CodigoJuros::cjTaxaDiaria
                        ? QStringLiteral("B")
                        : QStringLiteral("A");
    // Stored in the title before the map is built, because tipo_juros is read back from it.
    t.setCodigoMora(tipoJuros);

    static const QHash<QString, QString> letras{
        {QStringLiteral("DMI"), QStringLiteral("A")}, {QStringLiteral("DR"), QStringLiteral("B")},
        {QStringLiteral("NP"), QStringLiteral("C")},  {QStringLiteral("NR"), QStringLiteral("D")},
        {QStringLiteral("NS"), QStringLiteral("E")},  {QStringLiteral("RC"), QStringLiteral("G")},
        {QStringLiteral("LC"), QStringLiteral("H")},  {QStringLiteral("ND"), QStringLiteral("I")},
        {QStringLiteral("DSI"), QStringLiteral("J")}, {QStringLiteral("OS"), QStringLiteral("K")}};
    // The letter replaces the kind in the title itself, so this may run once for a title: "NP"
    // becomes "C", and a second lookup of "C" would find no entry and give "A". Kinds outside the
    // table are "A" too.
    t.EspecieDoc = letras.value(t.EspecieDoc, QStringLiteral("A"));

    double jurosDia = 0;
    // Brings interest to one day, with a month of 30 days: 3.00 a month is 0.10 a day and goes out
    // as "10".
    switch (t.CodigoMoraJuros) {
    case CodigoJuros::cjValorDia:
    case CodigoJuros::cjTaxaDiaria: jurosDia = t.ValorMoraJuros; break;
    case CodigoJuros::cjTaxaMensal:
    case CodigoJuros::cjValorMensal: jurosDia = t.ValorMoraJuros / 30.0; break;
    case CodigoJuros::cjIsento: break;
    }
    const double documento = t.ValorDocumento().toDouble();
    // The record takes the fine as a percentage, so a fixed amount is converted: 5.00 on a
    // document of 250.00 is 2% and is sent as "200". A document of zero gives no fine instead of a
    // division by zero.
    const double multa = !t.MultaValorFixo ? t.PercentualMulta : documento > 0 ? t.PercentualMulta / documento * 100.0 : 0.0;
    // Protest and negativation share this rule: a date at least three days after the due date
    // gives "06" and the distance, anything else "00" and 0. Due on the 10th, the 12th gives "00"
    // and the 13th "06" with 3. The two are judged apart, so both can be set in one record.
    auto instrucao = [&](const QDate &data, QString &codigo, int &dias) {
        codigo = QStringLiteral("00");
        dias = 0;
        if (data.isValid() && data >= t.Vencimento().addDays(3)) {
            codigo = QStringLiteral("06");
            dias = diasEntre(t.Vencimento(), data);
        }
    };
    QString instrucaoProtesto, instrucaoNegativacao;
    int diasProtesto = 0, diasNegativacao = 0;
    instrucao(t.DataProtesto(), instrucaoProtesto, diasProtesto);
    instrucao(t.DataNegativacao(), instrucaoNegativacao, diasNegativacao);

    // Indexed by the title's ComplementoOutrosDados, for movement "31" alone. The value must lie
    // between 0 and 6, so a new entry in that enumeration needs a letter here.
    static const QString outros = QStringLiteral("ABCDEFG");
    const QString movimento = TipoOcorrenciaToCodRemessa(t.OcorrenciaOriginal.Tipo);
    // A title not yet numbered has no digits, and the padding turns that into nine zeros for the
    // detail.
    const QString nossoNumero = zeros(nossoNumeroDigitos(t), 9);
    const QString seuNumero = t.SeuNumero.isEmpty() ? t.NumeroDocumento : t.SeuNumero;
    const bool carne = t.tipoImpressao == TipoImpressao::tipCarne;
    Valores v = valoresDoTitulo(t);
    // The issuer is "B" when the client both issues and delivers the boleto; if the bank does
    // either, it is "A". Installment fields are filled for a carnê and left empty otherwise. A
    // discount date before the year 2000 counts as no date.
    v.insert({
        {QStringLiteral("tipo_cobranca"), registrada ? QStringLiteral("A") : QStringLiteral("C")},
        {QStringLiteral("tipo_impressao"), carne ? QStringLiteral("B") : QStringLiteral("A")},
        {QStringLiteral("pix"), c.PIX.Chave.isEmpty() ? QString() : QStringLiteral("H")},
        {QStringLiteral("tipo_desconto"), TipoDescontoToString(t.tipoDesconto)},
        {QStringLiteral("tipo_juros"), t.CodigoMora().trimmed()},
        {QStringLiteral("nosso_numero"), nossoNumero},
        {QStringLiteral("data_hoje"), r.agora().date().toString(QStringLiteral("yyyyMMdd"))},
        {QStringLiteral("outros_dados"),
         movimento == u"31" ? QString(outros.at(int(t.OcorrenciaOriginal.ComplementoOutrosDados))) : QString()},
        {QStringLiteral("postagem"), t.carteiraEnvio == CarteiraEnvio::tceBanco ? QStringLiteral("S") : QStringLiteral("N")},
        {QStringLiteral("emissor"), c.responEmissao != ResponEmissao::tbCliEmite || t.carteiraEnvio != CarteiraEnvio::tceCedente
                                        ? QStringLiteral("A")
                                        : QStringLiteral("B")},
        {QStringLiteral("parcela"), carne && t.Parcela() >= 1 ? zeros(QString::number(t.Parcela()), 2) : QString()},
        {QStringLiteral("total_parcelas"), carne && t.TotalParcelas() > 0 ? zeros(QString::number(t.TotalParcelas()), 2) : QString()},
        {QStringLiteral("desconto_dia"), QVariant::fromValue(t.ValorDescontoAntDia)},
        {QStringLiteral("multa"), QString::number(qint64(std::nearbyint(multa * 100)))},
        {QStringLiteral("seu_numero"), seuNumero},
        {QStringLiteral("especie"), t.EspecieDoc},
        {QStringLiteral("aceite"), t.Aceite == AceiteTitulo::atSim ? QStringLiteral("S") : QStringLiteral("N")},
        {QStringLiteral("instrucao_protesto"), instrucaoProtesto},
        {QStringLiteral("dias_protesto"), diasProtesto},
        {QStringLiteral("juros_dia"), QString::number(qint64(std::nearbyint(jurosDia * 100)))},
        {QStringLiteral("data_desconto"), t.DataDesconto.isValid() && t.DataDesconto >= QDate(2000, 1, 1) ? t.DataDesconto : QDate()},
        {QStringLiteral("instrucao_negativacao"), instrucaoNegativacao},
        {QStringLiteral("dias_negativacao"), diasNegativacao},
        {QStringLiteral("tipo_inscricao_sacado"), digitos(s.CNPJCPF).size() < 12 ? 1 : 2},
        {QStringLiteral("cnpj_sacado"), digitos(s.CNPJCPF)},
        {QStringLiteral("nome_sacado"), semAcentos(s.NomeSacado)},
        {QStringLiteral("endereco_sacado"), semAcentos(QStringList{s.Logradouro, s.Numero, s.Bairro, s.Cidade, s.UF}.join(u','))},
        {QStringLiteral("endereco_curto_sacado"), semAcentos(QStringList{s.Logradouro, s.Numero, s.Bairro}.join(u','))},
        {QStringLiteral("cep_sacado"), digitos(s.CEP)},
        {QStringLiteral("cidade_sacado"), semAcentos(s.Cidade)},
        {QStringLiteral("uf_sacado"), s.UF},
        {QStringLiteral("cnpj_avalista"), a.CNPJCPF.isEmpty() ? QString() : zeros(digitos(a.CNPJCPF), 14)},
        {QStringLiteral("nome_avalista"), semAcentos(a.NomeAvalista)},
    });
    // Takes a new sequence number right before each record, so an optional record that is skipped
    // leaves no gap. The map is captured by reference: values set for one record remain for the
    // next ones until they are replaced.
    auto adicionar = [&](const QString &registro) {
        v.insert(QStringLiteral("sequencia"), r.proximaSequencia());
        r.adicionarDetalhe(r.montar(registro, v, &t), t);
    };
    adicionar(registrada ? QStringLiteral("detalhe1") : QStringLiteral("detalhe1c"));
    // A write-off carries no messages. value() gives an empty text past the end of the list, so
    // fewer than four lines are fine.
    if (!t.Mensagem.isEmpty() && t.OcorrenciaOriginal.Tipo != TipoOcorrencia::toRemessaBaixar) {
        for (int i = 0; i < 4; ++i)
            v.insert(QStringLiteral("mensagem%1").arg(i + 1), t.Mensagem.value(i));
        adicionar(QStringLiteral("mensagem"));
    }
    // Writes at most two records of four lines, so lines past the eighth are not sent. Five lines
    // give a first record with 01 to 04 and a second with 05 to 08, whose last three have blank
    // text.
    for (int bloco = 0; bloco < 2 && bloco * 4 < t.Informativo.size(); ++bloco) {
        v.insert(QStringLiteral("codigo_cedente"), c.CodigoCedente);
        v.insert(QStringLiteral("identificacao"), registrada ? seuNumero : zeros(nossoNumeroDigitos(t), 10));
        v.insert(QStringLiteral("tipo_informativo"), bloco == 0 ? (registrada ? QStringLiteral("A") : QStringLiteral("C")) : QStringLiteral("A"));
        // The number counts on across the two records. The text is padded or cut to 80 characters,
        // which makes each entry 82 wide.
        for (int i = 0; i < 4; ++i)
            v.insert(QStringLiteral("informativo%1").arg(i + 1),
                     QString::number(bloco * 4 + i + 1).rightJustified(2, u'0') + t.Informativo.value(bloco * 4 + i).leftJustified(80, u' ', true));
        adicionar(QStringLiteral("informativo"));
    }
    // The guarantor's record needs all six of these fields; number, district and complement may be
    // missing and leave an empty place between the commas.
    const bool avalistaCompleto = !a.NomeAvalista.trimmed().isEmpty() && !a.CNPJCPF.trimmed().isEmpty()
                                  && !a.Logradouro.trimmed().isEmpty() && !a.CEP.trimmed().isEmpty()
                                  && !a.UF.trimmed().isEmpty() && !a.Cidade.trimmed().isEmpty();
    // From here on the number goes without the padding used in the detail, so this must stay after
    // the detail has been added.
    v.insert(QStringLiteral("nosso_numero"), nossoNumeroDigitos(t));
    if (avalistaCompleto) {
        v.insert(QStringLiteral("cnpj_avalista"), digitos(a.CNPJCPF));
        v.insert(QStringLiteral("endereco_avalista"), semAcentos(QStringList{a.Logradouro, a.Numero, a.Bairro, a.Complemento}.join(u',')));
        v.insert(QStringLiteral("cidade_avalista"), semAcentos(a.Cidade));
        // Digits only: a formatted CEP is wider than its eight positions.
        v.insert(QStringLiteral("cep_avalista"), digitos(a.CEP));
        v.insert(QStringLiteral("uf_avalista"), a.UF);
        adicionar(QStringLiteral("avalista"));
    }
    if (t.ValorDesconto2 > Currency() && t.DataDesconto2.isValid()) {
        // Set here as well because the guarantor's record may have been skipped, and the map would
        // then still hold the detail's value padded to 14.
        v.insert(QStringLiteral("cnpj_avalista"), digitos(a.CNPJCPF));
        v.insert(QStringLiteral("data_desconto2"), t.DataDesconto2 >= QDate(2000, 1, 1) ? t.DataDesconto2 : QDate());
        v.insert(QStringLiteral("valor_desconto2"), QVariant::fromValue(t.ValorDesconto2));
        adicionar(QStringLiteral("desconto2"));
    }
    if (!c.PIX.Chave.isEmpty()) {
        // The transaction id is needed by this record alone, so it enters the map last.
        v.insert(QStringLiteral("txid"), t.QrCode.txId);
        adicionar(QStringLiteral("pix"));
    }
}

void Sicredi::GerarRegistroTrailler400(Remessa &r)
{
    const Valores v{
        {QStringLiteral("codigo_cedente"), cedente().CodigoCedente},
        {QStringLiteral("sequencia"), r.proximaSequencia()},
    };
    r.adicionar(r.montar(QStringLiteral("trailer"), v, nullptr), QStringLiteral("trailer"));
}

} // namespace vx::boleto
