/*
 * Builds Banco do Brasil's own number, check digit, barcode free field, printed fields and the
 * CNAB 240 and CNAB 400 records. Nearly everything rests on composicaoBB, which joins agreement
 * and sequence in a form set by the agreement's length, the wallet and the size from
 * CalcularTamMaximoNossoNumero. The digit, the barcode and both detail records reuse that
 * composition, so a change there reaches all of them. The two layouts have separate movement and
 * document kind codes. Both detail methods also write to the title they receive: kind and interest
 * code in 240, instructions in 400.
 */
#include "boleto/banks/BancoBrasil.h"

#include "boleto/banks/Comuns.h"
#include "boleto/engine/Boleto.h"
#include "boleto/engine/Remessa.h"
#include "core/util/Error.h"

namespace vx::boleto {

namespace {

using namespace Texto;

// A wallet that is not a number becomes 0, which is in none of the wallet lists, so the 240 detail
// treats it as an ordinary wallet. The 400 detail does its own conversion and throws instead.
int numeroDaCarteira(const QString &carteira)
{
    bool ok = false;
    const int n = carteira.trimmed().toInt(&ok);
    return ok ? n : 0;
}

bool emLista(int n, std::initializer_list<int> lista)
{
    return std::find(lista.begin(), lista.end(), n) != lista.end();
}

// Pads but never cuts: 7 in three positions gives "007", while 1234 keeps its four digits.
QString dias(qint64 n, int largura)
{
    return QString::number(n).rightJustified(largura, u'0');
}

QString especie240(const QString &especie)
{
    // The code is the position in this list counted from one, so the order must not change and a
    // new kind can only go at the end: "CH" gives "01", "DM" "02" and "RC" "17".
    static const QStringList siglas{QStringLiteral("CH"), QStringLiteral("DM"), QStringLiteral("DMI"), QStringLiteral("DS"),
                                    QStringLiteral("DSI"), QStringLiteral("DR"), QStringLiteral("LC"),
                                    QStringLiteral("NCC"), QStringLiteral("NCE"), QStringLiteral("NCI"),
                                    QStringLiteral("NCR"), QStringLiteral("NP"), QStringLiteral("NPR"),
                                    QStringLiteral("TM"), QStringLiteral("TS"), QStringLiteral("NS"),
                                    QStringLiteral("RC"), QStringLiteral("FAT"), QStringLiteral("ND"),
                                    QStringLiteral("AP"), QStringLiteral("ME"), QStringLiteral("PC")};
    const int i = int(siglas.indexOf(especie));
    // An unlisted kind passes through in its first two characters, so a code such as "02" already
    // written to the title survives a second run.
    return i >= 0 ? dias(i + 1, 2) : especie.left(2);
}

QString especie400(const QString &especie)
{
    // These codes differ from the 240 ones: "RC" is "05" here and "17" there. Anything not listed
    // gives "00".
    static const QHash<QString, QString> codigos{
        {QStringLiteral("DM"), QStringLiteral("01")}, {QStringLiteral("NP"), QStringLiteral("02")},
        {QStringLiteral("NS"), QStringLiteral("03")}, {QStringLiteral("RC"), QStringLiteral("05")},
        {QStringLiteral("LC"), QStringLiteral("08")}, {QStringLiteral("DS"), QStringLiteral("12")},
        {QStringLiteral("ND"), QStringLiteral("13")}};
    return codigos.value(especie, QStringLiteral("00"));
}

QString tipoPessoa(Pessoa p)
{
    return p == Pessoa::pJuridica ? QStringLiteral("2") : QStringLiteral("1");
}

// An invalid date gives way to the other one. With two invalid dates the result is invalid too, so
// callers test it before use.
QDate maisTarde(const QDate &a, const QDate &b)
{
    if (!a.isValid())
        return b;
    if (!b.isValid())
        return a;
    return a > b ? a : b;
}

} // namespace

bool BancoBrasil::viaApi() const
{
    // This billing type replaces the usual composition with the 20-position one, which the barcode
    // and the printed number then have to allow for.
    return perfil().tipoCobranca == u"cobBancoDoBrasilAPI";
}

int BancoBrasil::CalcularTamMaximoNossoNumero(const QString &carteira, const QString &nossoNumero,
                                              const QString &) const
{
    // The agreement drives the size, so neither it nor the wallet may be empty; both stops come
    // before any length is compared.
    const QString convenio = cedente().Convenio.trimmed();
    if (convenio.isEmpty())
        throw Error(Nome() + QStringLiteral(" requer que o Convênio do Cedente seja informado."));
    if (carteira.isEmpty())
        throw Error(Nome() + QStringLiteral(" requer que a carteira seja informada antes do Nosso Número."));
    const QString w = carteira.trimmed();
    const qsizetype l = convenio.size();
    const qsizetype n = nossoNumero.trimmed().size();
    // The 17-position form depends on the number typed, not only on the contract: with a
    // six-character agreement and wallet "18", an 11-character number gives 17, while a
    // five-character one falls through to the size 5 below. This test must therefore come first.
    if (n > 10 && ((l == 6 && (w == u"16" || w == u"18")) || (l == 7 && (w == u"17" || w == u"18"))))
        return 17;
    if (l <= 4)
        return 7;
    if (l == 5)
        return 5;
    // For a six-character agreement these wallets leave 5 positions; any other wallet gets 11 from
    // the next test.
    if (l == 6 && (w == u"12" || w == u"15" || w == u"17" || w == u"18"))
        return 5;
    if (l == 6)
        return 11;
    // Reached by agreements of seven characters or more whose number did not qualify for 17.
    return 10;
}

int BancoBrasil::tamanhoDoTitulo(const Titulo &t) const
{
    // The last argument is ignored by the calculation, which reads the beneficiary's agreement
    // itself.
    return CalcularTamMaximoNossoNumero(t.Carteira(), t.NossoNumero(), QString());
}

namespace {
// The sequence part of a composed own number: the significant digits of the
// stored number (its zero fill aside) in `largura` positions. Digits that do
// not fit would be cut from the number the bank registers, so they stop the run.
QString sequencia(const Titulo &t, const QString &numero, int largura)
{
    // "0000123" in five positions becomes "00123", while "123456" throws. A number of zeros only
    // is emptied here and then filled back to full width.
    QString significativo = numero;
    while (significativo.startsWith(u'0'))
        significativo.remove(0, 1);
    if (significativo.size() > largura)
        throw Error(QStringLiteral("O Nosso Número %1 do %2 não cabe nas %3 posições que o convênio deixa para a "
                                   "sequência.")
                        .arg(numero, t.identificacao())
                        .arg(largura));
    return significativo.rightJustified(largura, u'0');
}
} // namespace

// Puts the agreement before the sequence: 4 + 7 or 6 + 5 positions make 11, and 7 + 10 make 17.
// Agreement "1234567" with number "42" gives "12345670000000042". An agreement longer than seven
// characters is left out and the number is used as stored.
QString BancoBrasil::composicaoBB(const Titulo &t) const
{
    const QString c = cedente().Convenio;
    const QString s = t.NossoNumero();
    const int m = tamanhoDoTitulo(t);
    const QString w = t.Carteira().trimmed();
    QString f;
    // In this form the own number takes all 17 positions and the agreement is not part of it; the
    // barcode puts the agreement in front separately.
    if ((w == u"16" || w == u"18") && c.size() == 6 && m == 17)
        f = zeros(s, 17);
    else if (c.size() <= 4)
        f = zeros(c, 4) + sequencia(t, s, 7);
    else if (c.size() <= 6)
        f = zeros(c, 6) + sequencia(t, s, 5);
    else if (c.size() == 7)
        f = c + sequencia(t, s, 10);
    else
        f = s;
    // Comes last because it overrides whatever form was chosen: three zeros, the agreement in 7
    // and the number in 10, 20 positions in all. The branches above have still run, so a sequence
    // too long for its agreement has already thrown.
    if (viaApi())
        f = QStringLiteral("000") + zeros(c, 7) + s.rightJustified(10, u' ', true);
    return f;
}

QString BancoBrasil::ComporNossoNumero(const Titulo &t) const
{
    return composicaoBB(t);
}

// The digit covers the whole composition, agreement included, so changing the agreement changes
// the digit of the same sequence.
QString BancoBrasil::CalcularDigitoVerificador(const Titulo &t) const
{
    CalcDigito m;
    m.CalculoPadrao();
    m.MultiplicadorInicial = 9;
    m.MultiplicadorFinal = 2;
    m.Documento = composicaoBB(t);
    m.Calcular();
    // The remainder itself is the digit, not eleven minus it: 7 gives "7". Only 10 needs a letter
    // to fit one position.
    const int resto = m.SomaDigitos % 11;
    return resto == 10 ? QStringLiteral("X") : QString::number(resto);
}

// Fills the barcode's 25 positions in one of three ways, given a two-character wallet: agreement
// 6, number 17 and "21"; six zeros, number 17 and wallet; or number 11, agency 4, account 8 and
// wallet.
QString BancoBrasil::DefineCampoLivreCodigoBarras(const Titulo &t) const
{
    const Cedente &ced = cedente();
    const QString c = ced.Convenio;
    const int m = tamanhoDoTitulo(t);
    QString f = composicaoBB(t);
    // Removes the three leading zeros of the API form, so that the remaining 17 positions take the
    // same place as a seven-character agreement's number.
    if (viaApi())
        f = f.mid(3);
    const QString w = t.Carteira().trimmed();
    // Returns before the wallet is appended: this form ends in the fixed "21" instead.
    if ((w == u"16" || w == u"18") && c.size() == 6 && m == 17)
        return c + f + QStringLiteral("21");
    QString livre = c.size() == 7 ? QStringLiteral("000000") : QString();
    livre += f;
    // Only the 11-position numbers leave room for agency and account; a seven-character agreement
    // already fills the field.
    if (c.size() < 7) {
        bool ok = false;
        // Punctuation is dropped first, and an account without digits or too large to convert is
        // taken as zero for the check that follows.
        const qint64 conta = digitos(ced.Conta()).toLongLong(&ok);
        // The free field has eight places for the account (the register
        // keeps twelve): a longer one, cut, would name another account.
        const QString motivo = MotivoDoNumeroDaConta(QStringLiteral("A conta"), QString::number(ok ? conta : 0), 8, Nome(), false);
        if (!motivo.isEmpty())
            throw Error(motivo + QStringLiteral(": corrija a conta de cobrança; nenhum boleto foi emitido."));
        livre += zeros(digitos(ced.Agencia()), 4) + zeros(QString::number(ok ? conta : 0), 8);
    }
    return livre + t.Carteira();
}

QString BancoBrasil::MontarCampoNossoNumero(const Titulo &t) const
{
    const QString c = cedente().Convenio;
    // Measured on digits alone, so punctuation in the stored number cannot push it past ten
    // characters and into the 17-position form.
    const int m = CalcularTamMaximoNossoNumero(t.Carteira(), digitos(t.NossoNumero()), QString());
    const QString f = composicaoBB(t);
    // Numbers of 17 positions, seven-character agreements and the API form print without a digit.
    // Others add it after a hyphen: agreement "123456" with sequence 42 prints "12345600042-" and
    // the digit.
    if ((c.size() == 6 && m == 17) || c.size() == 7 || viaApi())
        return f;
    return f + u'-' + CalcularDigitoVerificador(t);
}

QString BancoBrasil::MontarCampoCodigoCedente(const Titulo &) const
{
    const Cedente &c = cedente();
    bool ok = false;
    // Passing through a number drops leading zeros, so "0012345" prints as "12345"; an account
    // that does not convert prints as 0.
    const qint64 conta = c.Conta().toLongLong(&ok);
    return c.Agencia() + u'-' + c.AgenciaDigito + u'/' + QString::number(ok ? conta : 0) + u'-' + c.ContaDigito;
}

QString BancoBrasil::MontarCampoCarteira(const Titulo &t) const
{
    const QString modalidade = cedente().Modalidade;
    return modalidade.isEmpty() ? t.Carteira() : t.Carteira() + u'/' + modalidade;
}

void BancoBrasil::GerarRegistroHeader240(int numeroRemessa, Remessa &r)
{
    const Cedente &c = cedente();
    const int pedida = perfil().LayoutVersaoArquivo;
    // A version outside the list falls back to 30, so the lookup of the lot version below always
    // finds an entry: 83 pairs with 42, for instance. A new version needs a place in both the list
    // and the table.
    const int v = emLista(pedida, {30, 40, 80, 82, 83, 84, 87}) ? pedida : 30;
    static const QHash<int, int> lote{{30, 20}, {40, 30}, {80, 40}, {82, 41}, {83, 42}, {84, 43}, {87, 45}};
    Valores valores = valoresDoHeader240(numeroRemessa, r);
    // The wallet comes from the first title, so at least one must exist before the header is
    // written. The beneficiary's name goes in twice, once in unaccented capitals and once as
    // registered. The two CSP fields are filled only for version 30.
    valores.insert({
        {QStringLiteral("tipo_inscricao"), tipoPessoa(c.TipoInscricao)},
        {QStringLiteral("convenio"), c.Convenio},
        {QStringLiteral("carteira"), componente().titulo(0).Carteira()},
        {QStringLiteral("modalidade"), c.Modalidade.trimmed()},
        {QStringLiteral("agencia"), digitos(c.Agencia())},
        {QStringLiteral("digito_agencia"), primeiro(c.AgenciaDigito, u'0')},
        {QStringLiteral("conta"), digitos(c.Conta())},
        {QStringLiteral("digito_conta"), primeiro(c.ContaDigito, u'0')},
        {QStringLiteral("nome_cedente"), maiusculasAscii(semAcentos(c.Nome))},
        {QStringLiteral("nome_cedente_lote"), c.Nome},
        {QStringLiteral("nome_banco"), Nome().toUpper()},
        {QStringLiteral("versao_arquivo"), v},
        {QStringLiteral("versao_lote"), lote.value(v)},
        {QStringLiteral("csp"), v == 30 ? QStringLiteral("CSP") : QString()},
        {QStringLiteral("csp_zeros"), v == 30 ? QStringLiteral("000") : QString()},
        {QStringLiteral("homologacao"), componente().Homologacao ? QStringLiteral("TS") : QString()},
    });
    r.adicionarHeaders240(valores);
}

// The same number can mean different things in the two layouts: "31" waives interest here and
// grants a discount in CNAB 400. The tables must not be merged.
QString BancoBrasil::codigoMovimento240(TipoOcorrencia tipo) const
{
    switch (tipo) {
    case TipoOcorrencia::toRemessaBaixar: return QStringLiteral("02");
    case TipoOcorrencia::toRemessaConcederAbatimento: return QStringLiteral("04");
    case TipoOcorrencia::toRemessaCancelarAbatimento: return QStringLiteral("05");
    case TipoOcorrencia::toRemessaAlterarVencimento: return QStringLiteral("06");
    case TipoOcorrencia::toRemessaConcederDesconto: return QStringLiteral("07");
    case TipoOcorrencia::toRemessaCancelarDesconto: return QStringLiteral("08");
    case TipoOcorrencia::toRemessaProtestar: return QStringLiteral("09");
    case TipoOcorrencia::toRemessaCancelarInstrucaoProtesto: return QStringLiteral("10");
    case TipoOcorrencia::toRemessaAlterarNomeEnderecoSacado: return QStringLiteral("12");
    case TipoOcorrencia::toRemessaDispensarJuros: return QStringLiteral("31");
    // An occurrence without a case goes out as "01", the registration code, so a newly supported
    // occurrence needs its own line here.
    default: return QStringLiteral("01");
    }
}

// The result steers the 400 detail beyond its own field: "01" adds the fine record, "39" reuses
// the discount date and "02" changes the protest days.
QString BancoBrasil::codigoMovimento400(TipoOcorrencia tipo) const
{
    switch (tipo) {
    case TipoOcorrencia::toRemessaBaixar: return QStringLiteral("02");
    case TipoOcorrencia::toRemessaConcederAbatimento: return QStringLiteral("04");
    case TipoOcorrencia::toRemessaCancelarAbatimento: return QStringLiteral("05");
    case TipoOcorrencia::toRemessaAlterarVencimento: return QStringLiteral("06");
    case TipoOcorrencia::toRemessaAlterarControleParticipante: return QStringLiteral("07");
    case TipoOcorrencia::toRemessaAlterarNumeroControle: return QStringLiteral("08");
    case TipoOcorrencia::toRemessaProtestar: return QStringLiteral("09");
    // Both ways of cancelling a protest share one code in this layout.
    case TipoOcorrencia::toRemessaCancelarInstrucaoProtestoBaixa:
    case TipoOcorrencia::toRemessaCancelarInstrucaoProtesto: return QStringLiteral("10");
    case TipoOcorrencia::toRemessaDispensarJuros: return QStringLiteral("11");
    case TipoOcorrencia::toRemessaAlterarNomeEnderecoSacado: return QStringLiteral("12");
    case TipoOcorrencia::toRemessaConcederDesconto: return QStringLiteral("31");
    case TipoOcorrencia::toRemessaCancelarDesconto: return QStringLiteral("32");
    case TipoOcorrencia::toRemessaDispensarMulta: return QStringLiteral("36");
    case TipoOcorrencia::toRemessaDispensarPrazoLimiteRecebimento: return QStringLiteral("38");
    case TipoOcorrencia::toRemessaAlterarPrazoLimiteRecebimento: return QStringLiteral("39");
    case TipoOcorrencia::toRemessaAlterarModalidade: return QStringLiteral("40");
    default: return QStringLiteral("01");
    }
}

void BancoBrasil::GerarRegistroTransacao240(Titulo &t, Remessa &r)
{
    const Cedente &c = cedente();
    const QString movimento = codigoMovimento240(t.OcorrenciaOriginal.Tipo);
    const int carteira = numeroDaCarteira(t.Carteira());

    QString nossoNumero;
    bool ok = false;
    const int numero = t.NossoNumero().toInt(&ok);
    // For these wallets, unless the client issues the slip, a title whose number is blank or zero
    // is sent as twenty zeros.
    if (emLista(carteira, {11, 31, 51, 12, 15, 17}) && c.responEmissao != ResponEmissao::tbCliEmite && (!ok || numero == 0)) {
        nossoNumero = QString(20, u'0');
    } else {
        nossoNumero = composicaoBB(t);
        // The digit follows only the 11-position numbers; 17-position ones are sent bare, as they
        // are printed.
        if (!(c.Convenio.size() == 7 || (c.Convenio.size() == 6 && tamanhoDoTitulo(t) == 17)))
            nossoNumero += CalcularDigitoVerificador(t);
    }

    // Read from the title here, whereas the 400 detail reads the beneficiary's own setting.
    QString carac;
    switch (t.caracTitulo) {
    case CaracTitulo::tcVinculada: carac = QStringLiteral("2"); break;
    case CaracTitulo::tcCaucionada: carac = QStringLiteral("3"); break;
    case CaracTitulo::tcDescontada: carac = QStringLiteral("4"); break;
    case CaracTitulo::tcVendor: carac = QStringLiteral("5"); break;
    case CaracTitulo::tcDiretaEspecial: carac = QStringLiteral("7"); break;
    default: carac = QStringLiteral("1");
    }
    // The characteristic is used only in the combinations below; the rest keep "7". Wallet 17 with
    // "2" gives "2", but wallet 17 with "1" stays "7". Wallets 31 and 51 take the characteristic
    // whatever it is.
    QString codigoCarteira = QStringLiteral("7");
    if ((carteira == 11 || carteira == 12) && carac == u"1")
        codigoCarteira = carac;
    else if (((carteira == 11 || carteira == 17) && (carac == u"2" || carac == u"3")) || carteira == 31)
        codigoCarteira = carac;
    else if (((carteira == 11 || carteira == 17) && carac == u"4") || carteira == 51)
        codigoCarteira = carac;

    // Delivery by e-mail acts twice: it changes the issue code when the bank issues or reissues,
    // and it adds the S segment at the end.
    const bool email = t.carteiraEnvio == CarteiraEnvio::tceBancoEmail;
    QString emissao;
    switch (c.responEmissao) {
    case ResponEmissao::tbBancoEmite: emissao = email ? QStringLiteral("13") : QStringLiteral("11"); break;
    case ResponEmissao::tbBancoReemite: emissao = email ? QStringLiteral("43") : QStringLiteral("41"); break;
    case ResponEmissao::tbBancoNaoReemite: emissao = QStringLiteral("52"); break;
    default: emissao = QStringLiteral("22");
    }

    t.EspecieDoc = especie240(t.EspecieDoc);
    // Fills only a missing code; one already set on the title is kept, and just its first
    // character is sent.
    if (t.CodigoMora().isEmpty())
        t.setCodigoMora(t.ValorMoraJuros > 0 ? QStringLiteral("1") : QStringLiteral("3"));

    QString codigoDesconto = QStringLiteral("0");
    QDate dataDesconto;
    // A dated discount uses "1" for an amount or "2" for a percentage. Without a date the code is
    // "3" and the date stays empty.
    if (t.ValorDesconto > Currency() && t.DataDesconto.isValid()) {
        codigoDesconto = t.tipoDesconto == TipoDesconto::tdPercentualAteDataInformada ? QStringLiteral("2") : QStringLiteral("1");
        dataDesconto = t.DataDesconto;
    } else if (t.ValorDesconto > Currency()) {
        codigoDesconto = QStringLiteral("3");
    }

    QString codigoProtesto;
    // An explicit choice on the title wins; only without one does the kind of days, working or
    // calendar, pick between "2" and "1".
    switch (t.codigoNegativacao) {
    case CodigoNegativacao::cnProtestarCorrido: codigoProtesto = QStringLiteral("1"); break;
    case CodigoNegativacao::cnProtestarUteis: codigoProtesto = QStringLiteral("2"); break;
    case CodigoNegativacao::cnNaoProtestar: codigoProtesto = QStringLiteral("3"); break;
    case CodigoNegativacao::cnNegativar: codigoProtesto = QStringLiteral("8"); break;
    default: codigoProtesto = t.TipoDiasProtesto() == TipoDiasIntrucao::diUteis ? QStringLiteral("2") : QStringLiteral("1");
    }
    // Code "8" counts its days from the negative listing setting, the others from the protest
    // setting. Zero days cancel the request: "2" with 5 days is sent as it is, but "2" with 0 days
    // goes out as "3" and 0.
    const int diasDoCodigo = codigoProtesto == u"8" ? t.DiasDeNegativacao() : (codigoProtesto == u"3" ? 0 : t.DiasDeProtesto());
    const bool protesta = codigoProtesto != u"3" && diasDoCodigo > 0;

    QString diasLimite = QStringLiteral("   ");
    // Only a registration states the limit, taken from the later of the two dates. Due on 10 March
    // with a limit of 9 April gives "030". A limit missing or not after the due date gives "000",
    // and other movements send three blanks.
    if (movimento == u"01") {
        const QDate limite = maisTarde(t.DataLimitePagto, t.DataBaixa);
        diasLimite = limite.isValid() && limite > t.Vencimento() ? dias(t.Vencimento().daysTo(limite), 3)
                                                                  : QStringLiteral("000");
    }

    QString tipoAvalista = QStringLiteral("0");
    // A guarantor marked as a company gets "2" even without a document, while an individual needs
    // one to get "1"; otherwise "0" says there is none.
    if (t.sacado.Avalista.pessoa == Pessoa::pJuridica)
        tipoAvalista = QStringLiteral("2");
    else if (!t.sacado.Avalista.CNPJCPF.isEmpty())
        tipoAvalista = QStringLiteral("1");

    const Sacado &s = t.sacado;
    Valores v = valoresDoTitulo(t);
    inserirContaComoDigitada(v, c);
    // The second and third discounts carry a date only when their amount is positive and the date
    // is later than the previous discount's. The third reuses the first discount's code.
    v.insert({
        {QStringLiteral("movimento"), movimento},
        {QStringLiteral("nosso_numero"), nossoNumero},
        {QStringLiteral("codigo_carteira"), codigoCarteira},
        {QStringLiteral("tipo_documento"), DefineTipoDocumento()},
        {QStringLiteral("emissao"), emissao},
        {QStringLiteral("especie"), t.EspecieDoc},
        {QStringLiteral("aceite"), t.Aceite == AceiteTitulo::atSim ? QStringLiteral("A") : QStringLiteral("N")},
        {QStringLiteral("codigo_mora"), t.CodigoMora().trimmed().left(1)},
        {QStringLiteral("data_mora"), t.ValorMoraJuros > 0 ? t.DataMoraJuros : QDate()},
        {QStringLiteral("valor_mora"), t.ValorMoraJuros > 0 ? t.ValorMoraJuros : 0.0},
        {QStringLiteral("codigo_desconto"), codigoDesconto},
        {QStringLiteral("data_desconto"), dataDesconto},
        {QStringLiteral("valor_desconto"), QVariant::fromValue(t.ValorDesconto > Currency() ? t.ValorDesconto : Currency())},
        {QStringLiteral("seu_numero"), t.SeuNumero},
        {QStringLiteral("codigo_protesto"), protesta ? codigoProtesto : QStringLiteral("3")},
        {QStringLiteral("dias_protesto"), protesta ? diasDoCodigo : 0},
        {QStringLiteral("dias_limite"), diasLimite},
        {QStringLiteral("tipo_inscricao_sacado"), tipoPessoa(s.pessoa)},
        {QStringLiteral("tipo_inscricao_avalista"), tipoAvalista},
        {QStringLiteral("cnpj_avalista"), digitos(s.Avalista.CNPJCPF)},
        {QStringLiteral("nome_avalista"), s.Avalista.NomeAvalista},
        {QStringLiteral("codigo_desconto_3"), codigoDesconto},
        {QStringLiteral("data_desconto2"),
         t.ValorDesconto2 > Currency() && t.DataDesconto < t.DataDesconto2 ? t.DataDesconto2 : QDate()},
        {QStringLiteral("valor_desconto2"), QVariant::fromValue(t.ValorDesconto2 > Currency() ? t.ValorDesconto2 : Currency())},
        {QStringLiteral("data_desconto3"),
         t.ValorDesconto3 > Currency() && t.DataDesconto2 < t.DataDesconto3 ? t.DataDesconto3 : QDate()},
        {QStringLiteral("valor_desconto3"), QVariant::fromValue(t.ValorDesconto3 > Currency() ? t.ValorDesconto3 : Currency())},
        {QStringLiteral("codigo_multa"),
         t.PercentualMulta <= 0 ? QStringLiteral("0") : (t.MultaValorFixo ? QStringLiteral("1") : QStringLiteral("2"))},
        {QStringLiteral("data_multa"), t.PercentualMulta > 0 ? t.DataMulta : QDate()},
        {QStringLiteral("percentual_multa"), t.PercentualMulta > 0 ? t.PercentualMulta : 0.0},
        {QStringLiteral("mensagem"), t.Mensagem.value(0)},
        {QStringLiteral("email"), s.Email},
    });
    inserirSacado(v, s, digitos(s.CEP));
    QStringList segmentos{QStringLiteral("p"), QStringLiteral("q"), QStringLiteral("r")};
    if (email)
        segmentos.append(QStringLiteral("s"));
    // The sequence must be refreshed in the values before each segment is built, since all
    // segments share the same set.
    for (const QString &segmento : segmentos) {
        // Numbered by what the lot really holds, so titles with and without
        // an e-mail segment keep the sequence unbroken.
        v.insert(QStringLiteral("sequencia"), r.registrosDeDetalhe() + 1);
        r.adicionarDetalhe(r.montar(segmento, v, &t), t);
    }
}

void BancoBrasil::GerarRegistroHeader400(int numeroRemessa, Remessa &r)
{
    const Cedente &c = cedente();
    const QString convenio = c.Convenio.trimmed();
    // An agreement under seven characters uses the short field and leaves the long one empty; a
    // longer one puts "000000" in the short field and goes in the long one. The details choose
    // their record by the same test, so header and details agree.
    const bool curto = convenio.size() < 7;
    QString nomeBanco = Nome();
    // The bank's name is sent as one word in capitals.
    nomeBanco.remove(u' ');
    const Valores v{
        {QStringLiteral("agencia"), c.Agencia().right(4)},
        {QStringLiteral("digito_agencia"), primeiro(c.AgenciaDigito, u' ')},
        {QStringLiteral("conta"), c.Conta().right(8)},
        {QStringLiteral("digito_conta"), primeiro(c.ContaDigito, u' ')},
        {QStringLiteral("convenio_curto"), curto ? convenio : QStringLiteral("000000")},
        {QStringLiteral("convenio_longo"), curto ? QString() : zeros(convenio, 7)},
        {QStringLiteral("nome_cedente"), c.Nome},
        {QStringLiteral("banco"), Numero()},
        {QStringLiteral("nome_banco"), nomeBanco.toUpper()},
        {QStringLiteral("data_arquivo"), r.agora().date()},
        {QStringLiteral("numero_remessa"), numeroRemessa},
    };
    r.adicionar(r.montar(QStringLiteral("header"), v, nullptr), QStringLiteral("header"));
}

// Writes one detail and, for a registration, a fine record and possibly a negative listing record.
// On the way it settles two instruction slots and the days field, where later blocks may override
// earlier ones, so their order matters.
void BancoBrasil::GerarRegistroTransacao400(Titulo &t, Remessa &r)
{
    const Cedente &c = cedente();
    const QString convenio = c.Convenio.trimmed();
    const bool curto = convenio.size() < 7;
    const QString movimento = codigoMovimento400(t.OcorrenciaOriginal.Tipo);

    bool numerica = false;
    // Checked before anything is written to the title or added to the remittance, so a bad wallet
    // leaves both untouched.
    const int carteira = t.Carteira().trimmed().toInt(&numerica);
    if (!numerica)
        throw Error(QStringLiteral("A carteira \"%1\" do %2 não é um número, e o Banco do Brasil só aceita carteiras "
                                   "numéricas. Nenhum arquivo foi gravado.")
                        .arg(t.Carteira(), t.identificacao()));

    QString nossoNumero, digito;
    // Wallets 11, 31 and 51 send zeros whoever issues; 12, 15 and 17 only when the client does
    // not. The zeros have the width a composed number would have, 11 or 17 positions, to fit the
    // same field.
    if (emLista(carteira, {11, 31, 51}) || (emLista(carteira, {12, 15, 17}) && c.responEmissao != ResponEmissao::tbCliEmite)) {
        nossoNumero = QString(curto ? 11 : 17, u'0');
        digito = QStringLiteral(" ");
    } else {
        nossoNumero = composicaoBB(t);
        digito = CalcularDigitoVerificador(t);
    }

    QString tipoCarteira;
    // Only these two wallets take a type, and it comes from the beneficiary; the others leave the
    // field empty.
    if (carteira == 11 || carteira == 17) {
        switch (c.caracTitulo) {
        case CaracTitulo::tcVinculada: tipoCarteira = QStringLiteral("02VIN"); break;
        case CaracTitulo::tcDescontada: tipoCarteira = QStringLiteral("04DSC"); break;
        case CaracTitulo::tcVendor: tipoCarteira = QStringLiteral("08VDR"); break;
        default: break;
        }
    }

    // Instructions and protest days; what changes is written back to the title.
    QString i1 = t.Instrucao1 == u"00" ? QString() : t.Instrucao1.trimmed();
    // "00" and blank both mean no instruction, so two unused slots are not rejected as equal; two
    // identical real ones are.
    QString i2 = t.Instrucao2 == u"00" ? QString() : t.Instrucao2.trimmed();
    if ((!i1.isEmpty() || !i2.isEmpty()) && i1 == i2)
        throw Error(QStringLiteral("A Instrução1 não pode ser igual a Instrução2."));
    QString codigos, diasProtesto;
    // Instruction "88" asks for a negative listing. It pushes any "06" out of both slots, takes
    // the days from the title's setting and later adds a record of its own.
    const bool negativa = i1 == u"88" || i2 == u"88";
    if (negativa) {
        if (i1 == u"06")
            i1 = QStringLiteral("00");
        if (i2 == u"06")
            i2 = QStringLiteral("00");
        diasProtesto = QString::number(t.DiasDeProtesto());
        codigos = zeros(i1, 2) + zeros(i2, 2);
    } else {
        codigos = zeros(i1, 2) + zeros(i2, 2);
        if (t.DataProtesto().isValid() && t.DataProtesto() > t.Vencimento()) {
            diasProtesto = QStringLiteral("  ");
            // The calendar count is kept apart from the count being tested, because the days field
            // carries calendar days even when the term is in working days.
            const qint64 corridos = t.Vencimento().daysTo(t.DataProtesto());
            const bool emCorridos = t.TipoDiasProtesto() == TipoDiasIntrucao::diCorridos;
            const qint64 d = emCorridos ? corridos : DiasUteis::entre(t.Vencimento(), t.DataProtesto());
            // A term of three to five days is itself the instruction: four days with both slots
            // free give "0400", and the days field stays blank. A slot already holding the same
            // code is reused, so it never appears twice.
            if (d >= 3 && d <= 5) {
                const QString dd = dias(d, 2);
                if (i1.isEmpty() || i1 == dd)
                    codigos = dd + (i2 == dd ? QStringLiteral("00") : zeros(i2, 2));
                else if (i2.isEmpty() || i2 == dd)
                    codigos = zeros(i1, 2) + dd;
            } else {
                // Any other term uses "06" in a free slot, with the count in the days field. When
                // both slots hold other instructions, the codes stay as they were.
                if (i1.isEmpty() || i1 == u"06")
                    codigos = QStringLiteral("06") + (i2 == u"06" ? QStringLiteral("00") : zeros(i2, 2));
                else if (i2.isEmpty() || i2 == u"06")
                    codigos = zeros(i1, 2) + QStringLiteral("06");
                diasProtesto = QString::number(corridos);
            }
            const bool livre1 = i1.isEmpty() || i1 == u"06";
            const bool livre2 = i2.isEmpty() || i2 == u"06";
            // For six calendar days or more this revises the slot chosen above and prefers the
            // second. Ten days with no instructions had given "0600" and now give "0006", with 10
            // in the days field. The same term in working days keeps "0600".
            if (emCorridos && corridos >= 6 && (livre1 || livre2)) {
                if (livre2 && i1 != u"06")
                    codigos = zeros(i1, 2) + QStringLiteral("06");
                else if (livre1)
                    codigos = QStringLiteral("06") + zeros(i2, 2);
                diasProtesto = QString::number(corridos);
            }
        } else {
            // The empty text for a write-off later becomes zeros, while the two blanks of the
            // other movements are sent as blanks.
            diasProtesto = movimento == u"02" ? QString() : QStringLiteral("  ");
        }
        const int n1 = i1.toInt(), n2 = i2.toInt();
        const std::initializer_list<int> prazos{3, 4, 5, 10, 15, 20, 25, 30, 35, 40, 45};
        // An instruction that already names a term has the last word: "10" with "06" becomes
        // "1000" and the days field goes blank. The codes are rebuilt from the slots, which
        // discards what the protest date placed above.
        if (emLista(n1, prazos) || emLista(n2, prazos)) {
            if (i1 == u"06")
                i1 = QStringLiteral("00");
            if (i2 == u"06")
                i2 = QStringLiteral("00");
            diasProtesto = QStringLiteral("  ");
            codigos = zeros(i1, 2) + zeros(i2, 2);
        }
    }
    // Only the cleaned slots are stored. A "06" derived from the protest date lives in the codes
    // alone, so generating the title again starts from the same instructions.
    t.Instrucao1 = i1;
    t.Instrucao2 = i2;

    QString dataDesconto = QStringLiteral("000000");
    // A discount with no date after 1 January 2000 sends "777777" in place of one; without a
    // discount the field is all zeros.
    if (t.ValorDesconto > Currency())
        dataDesconto = t.DataDesconto > QDate(2000, 1, 1) ? t.DataDesconto.toString(QStringLiteral("ddMMyy"))
                                                          : QStringLiteral("777777");
    QString diasLimite = QStringLiteral("   ");
    const QDate limite = maisTarde(t.DataLimitePagto, t.DataBaixa);
    // Stated for a registration and for a change of the limit itself; otherwise, or when the limit
    // is not after the due date, three blanks remain.
    if ((movimento == u"01" || movimento == u"39") && limite.isValid() && limite > t.Vencimento())
        diasLimite = dias(t.Vencimento().daysTo(limite), 3);
    // This movement carries the new limit in the discount date field: 30 days give "030000". It
    // must come after the instructions and the discount date are settled, because it overwrites
    // both.
    if (movimento == u"39") {
        t.Instrucao1 = t.Instrucao2 = QStringLiteral("00");
        codigos = QStringLiteral("0000");
        dataDesconto = diasLimite + QStringLiteral("000");
    }

    const Sacado &s = t.sacado;
    QString avalistaOuMensagem;
    // The name is cut so that name, label and document fill 40 positions: 21 + 5 + 14 for a
    // company, 25 + 4 + 11 for an individual, with documents in bare digits.
    if (!s.Avalista.CNPJCPF.isEmpty())
        avalistaOuMensagem = s.Avalista.pessoa == Pessoa::pJuridica
                                 ? s.Avalista.NomeAvalista.left(21) + QStringLiteral(" CNPJ") + s.Avalista.CNPJCPF
                                 : s.Avalista.NomeAvalista.left(25) + QStringLiteral(" CPF") + s.Avalista.CNPJCPF;
    // The two share one field, and a message replaces the guarantor's text.
    if (!t.Mensagem.isEmpty())
        avalistaOuMensagem = t.Mensagem.first();

    QString campoDias;
    // Days for a negative listing take precedence over protest days. Otherwise blanks are kept as
    // blanks, and everything else, the empty text included, is filled to two digits.
    if (t.DiasDeNegativacao() > 0)
        campoDias = dias(t.DiasDeNegativacao(), 2);
    else
        campoDias = diasProtesto.trimmed().isEmpty() && !diasProtesto.isEmpty() ? diasProtesto : zeros(diasProtesto, 2);

    Valores v = valoresDoTitulo(t);
    // A short agreement fills six positions: "1234" becomes "001234", while five characters are
    // aligned right after a blank. The flag for accepting a different amount is sent only with the
    // long form, where "S" applies unless the title refuses it.
    v.insert({
        {QStringLiteral("tipo_inscricao"), c.TipoInscricao == Pessoa::pFisica ? QStringLiteral("01") : QStringLiteral("02")},
        {QStringLiteral("cnpj"), digitos(c.CNPJCPF())},
        {QStringLiteral("agencia"), c.Agencia()},
        {QStringLiteral("digito_agencia"), primeiro(c.AgenciaDigito, u' ')},
        {QStringLiteral("conta"), c.Conta().right(8)},
        {QStringLiteral("digito_conta"), primeiro(c.ContaDigito, u' ')},
        {QStringLiteral("convenio"), curto ? (convenio.size() == 4 ? zeros(convenio, 6) : convenio.rightJustified(6, u' '))
                                           : convenio},
        {QStringLiteral("seu_numero"), t.SeuNumero},
        {QStringLiteral("nosso_numero"), nossoNumero},
        {QStringLiteral("nosso_numero_digito"), digito},
        {QStringLiteral("indicador_avalista"), s.Avalista.CNPJCPF.isEmpty() ? QString() : QStringLiteral("A")},
        {QStringLiteral("modalidade"), c.Modalidade.trimmed()},
        {QStringLiteral("tipo_carteira"), tipoCarteira},
        {QStringLiteral("carteira"), t.Carteira()},
        {QStringLiteral("movimento"), movimento},
        {QStringLiteral("especie"), especie400(t.EspecieDoc)},
        {QStringLiteral("aceite"), t.Aceite == AceiteTitulo::atSim ? QStringLiteral("A") : QStringLiteral("N")},
        {QStringLiteral("instrucoes"), codigos},
        {QStringLiteral("valor_mora"), t.ValorMoraJuros},
        {QStringLiteral("data_desconto"), dataDesconto},
        {QStringLiteral("tipo_inscricao_sacado"), tipoDoPagador400(s.pessoa)},
        {QStringLiteral("cnpj_sacado"), digitos(s.CNPJCPF)},
        {QStringLiteral("nome_sacado"), s.NomeSacado},
        {QStringLiteral("endereco_sacado"),
         s.Logradouro.trimmed() + QStringLiteral(", ") + s.Numero.trimmed() + QStringLiteral(", ") + s.Complemento.trimmed()},
        {QStringLiteral("bairro_sacado"), s.Bairro.trimmed()},
        {QStringLiteral("cep_sacado"), digitos(s.CEP)},
        {QStringLiteral("cidade_sacado"), s.Cidade.trimmed()},
        {QStringLiteral("uf_sacado"), s.UF},
        {QStringLiteral("avalista_ou_mensagem"), avalistaOuMensagem},
        {QStringLiteral("dias_protesto"), campoDias},
        {QStringLiteral("aceita_divergente"),
         curto ? QString()
               : (t.tipoPagamento == TipoPagamento::tpNao_Aceita_Valor_Divergente ? QStringLiteral("N") : QStringLiteral("S"))},
        {QStringLiteral("sequencia"), r.proximaSequencia()},
    });
    // The agreement's length also picks the record layout, in step with the header.
    r.adicionarDetalhe(r.montar(curto ? QStringLiteral("detalhe1") : QStringLiteral("detalhe7"), v, &t), t);

    // Other movements end with the detail alone, so neither the fine nor the negative listing
    // record follows them.
    if (movimento != u"01")
        return;
    // Prepared after the detail has been added because it asks for the next sequence. A title
    // without a fine still gets this record, with code "9" and no date, and the record also
    // carries the payment limit.
    const Valores multa{
        {QStringLiteral("codigo_multa"), t.PercentualMulta > 0 ? (t.MultaValorFixo ? QStringLiteral("1") : QStringLiteral("2"))
                                                               : QStringLiteral("9")},
        {QStringLiteral("data_multa"), t.PercentualMulta > 0 ? t.DataMulta : QDate()},
        {QStringLiteral("percentual_multa"), t.PercentualMulta},
        {QStringLiteral("dias_limite"), diasLimite},
        {QStringLiteral("sequencia"), r.proximaSequencia()},
    };
    r.adicionarDetalhe(r.montar(QStringLiteral("multa"), multa, &t), t);
    // Goes last, after the fine record, and names the agency that will list the debtor.
    if (negativa)
        r.adicionarDetalhe(r.montar(QStringLiteral("negativacao"), {{QStringLiteral("orgao_negativador"), t.OrgaoNegativador}}, &t),
                           t);
}

} // namespace vx::boleto
