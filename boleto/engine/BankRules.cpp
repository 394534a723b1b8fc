/*
 * Default behaviour of a bank for boletos and remittance files, driven by a profile row (m_perfil)
 * and by virtual steps that a bank class such as Vortx replaces. For a printed boleto, the own
 * number gets its check digit, the digit goes into the 25-digit free field, the free field into
 * the 44-digit barcode, and the typeable line is cut from that barcode. For a remittance, the
 * Gerar methods collect named values and the Remessa lays them out; header, details and trailer
 * are separate steps, and the trailers read totals gathered so far. The beneficiary belongs to the
 * Boleto and is read through cedente() at each use, so a change made there shows in later results.
 * Data that cannot be represented is mostly refused with an Error that names the title or the
 * field.
 */
#include "boleto/engine/BankRules.h"

#include "core/util/Files.h"
#include "boleto/engine/Boleto.h"
#include "boleto/engine/Remessa.h"
#include "boleto/engine/RotinasDeCobranca.h"
#include "core/util/Error.h"
#include "core/util/Numbers.h"

#include <QFileInfo>

#include <cmath>

namespace vx::boleto {

namespace {

// Pads to two digits and never cuts: 5 gives "05", while 120 stays "120".
QString dois(int n)
{
    return QString::number(n).rightJustified(2, u'0');
}

} // namespace

// An invalid date means a title without a due date, which the barcode carries as "0000". The
// result is padded to four digits because the barcode positions after it depend on that width.
QString fatorDeVencimento(const QDate &data)
{
    if (!data.isValid())
        return QStringLiteral("0000");
    return CalcFatorVencimento(data).rightJustified(4, u'0');
}

// Keeps only a pointer to the Boleto, so the Boleto must outlive this object. The profile is taken
// by value and moved into the member.
BankRules::BankRules(const Boleto &boleto, PerfilDoBanco perfil)
    : m_boleto(&boleto), m_perfil(std::move(perfil))
{
    // Read from the member, because the parameter has already been moved from at this point.
    OrientacoesBanco = m_perfil.Orientacoes;
}

const Cedente &BankRules::cedente() const
{
    return m_boleto->cedente();
}

Cedente &BankRules::cedenteParaHeader() const
{
    // The header may store the agency/account digit into the beneficiary;
    // the component owns it and lends it to the run.
    return const_cast<Boleto *>(m_boleto)->cedente();
}

// Works on a copy of the row's text, since replace() changes the string in place. Each "%s"
// becomes the bank's name, and a text without one is returned as it stands.
QString BankRules::GetLocalPagamento() const
{
    QString texto = m_perfil.LocalPagamento;
    return texto.replace(QStringLiteral("%s"), m_perfil.Nome);
}

// General digit of the barcode, over the 43 digits that surround it. It uses a CalcDigito with its
// default weights, not RegraDoDigito(), so a row's own multipliers change the own-number digit and
// leave this one alone.
QString BankRules::CalcularDigitoCodigoBarras(const QString &codigo43) const
{
    CalcDigito modulo;
    modulo.Documento = codigo43;
    modulo.Calcular();
    const int resto = modulo.ModuloFinal;
    // The digit may not be 0, 10 or 11. Remainders 0 and 1 would give 11 and 10, so they become
    // "1"; remainder 4 gives "7" and remainder 10 gives "1" by the subtraction itself.
    return resto <= 1 ? QStringLiteral("1") : QString::number(11 - resto);
}

QString BankRules::CalcularFatorVencimento(const QDate &data) const
{
    return fatorDeVencimento(data);
}

// Text over which the own-number digit is computed. For the general rule it is portfolio plus own
// number exactly as the title returns them, with no trimming or padding here.
QString BankRules::MontarBaseDigitoNossoNumero(const Titulo &t) const
{
    if (!m_perfil.digitoModulo10)
        return t.Carteira() + t.NossoNumero();
    const QString carteira = t.Carteira().trimmed();
    // In the modulo 10 form the number is padded to the bank's full width before it is joined.
    // With agency 1234, portfolio 110, number 57 and a width of 8, the base is "1234" + "110" +
    // "00000057"; portfolios listed in the row leave the agency out.
    const QString numero = t.NossoNumero().rightJustified(m_perfil.TamanhoMaximoNossoNum, u'0');
    if (m_perfil.carteirasSemAgenciaNoDigito.contains(carteira))
        return carteira + numero;
    return cedente().Agencia().trimmed() + carteira + numero;
}

// A multiplier that is zero or negative in the row counts as not set, and CalcDigito keeps its own
// default for it. The three are independent, so a row may set just one.
CalcDigito BankRules::RegraDoDigito() const
{
    CalcDigito regra;
    if (m_perfil.ModuloMultiplicadorInicial > 0)
        regra.MultiplicadorInicial = m_perfil.ModuloMultiplicadorInicial;
    if (m_perfil.ModuloMultiplicadorFinal > 0)
        regra.MultiplicadorFinal = m_perfil.ModuloMultiplicadorFinal;
    if (m_perfil.ModuloMultiplicadorAtual > 0)
        regra.MultiplicadorAtual = m_perfil.ModuloMultiplicadorAtual;
    return regra;
}

// The substitution is looked up by the remainder, not by the finished digit. With "1:P", a
// remainder of 1 prints "P", and a remainder without an entry falls through to the computed digit.
QString BankRules::ObterDigitoFinalModulo(const CalcDigito &modulo) const
{
    // A row may say what a modulo-11 remainder becomes ("1:P").
    if (modulo.Formula == FormulaDigito::frModulo11) {
        const auto especial = m_perfil.SubstituicoesDoDigito.constFind(modulo.ModuloFinal);
        if (especial != m_perfil.SubstituicoesDoDigito.constEnd())
            return especial.value();
    }
    return QString::number(modulo.DigitoFinal);
}

// The check key has priority over a table, and among the row's comma-separated prefixes the first
// one with a free-field table wins. The order of the prefixes in the row therefore matters.
QString BankRules::DefineCampoLivreCodigoBarras(const Titulo &t) const
{
    // A bank whose row names a check key carries the key as its free field.
    if (m_perfil.chave.ativa)
        return ChaveASBACE(t);
    // A bank whose row has a free-field table: laid out from the common
    // values; a value wider than its place refuses the title by name.
    for (const QString &prefixo : m_perfil.registros.split(u',', Qt::SkipEmptyParts))
        if (Layouts::existe(prefixo + QStringLiteral("-barras-campolivre")))
            return Layouts::obter(prefixo + QStringLiteral("-barras-campolivre"))
                .escrever(ValoresDoCampoLivre(t), QStringLiteral("do ") + t.identificacao());
    // An empty result means the bank has no free field here; MontarCodigoBarras then refuses the
    // title, because it requires 25 digits.
    return {};
}

// The keys are the names a free-field table can refer to, so renaming one breaks the tables that
// use it. The digit comes from the virtual CalcularDigitoVerificador, so a bank that replaces the
// rule gets its own digit here too.
Valores BankRules::ValoresDoCampoLivre(const Titulo &t) const
{
    const Cedente &c = cedente();
    return {
        {QStringLiteral("agencia"), c.Agencia().trimmed()},
        {QStringLiteral("conta"), c.Conta().trimmed()},
        {QStringLiteral("operacao"), c.Operacao.trimmed()},
        {QStringLiteral("convenio"), c.Convenio.trimmed()},
        {QStringLiteral("codigo_cedente"), c.CodigoCedente.trimmed()},
        {QStringLiteral("carteira"), t.Carteira().trimmed()},
        {QStringLiteral("nosso_numero"), t.NossoNumero()},
        {QStringLiteral("digito"), CalcularDigitoVerificador(t)},
    };
}

// Separate from the digit used elsewhere so that a bank can print something different; by default
// both are the same.
QString BankRules::DigitoImpressoDoNossoNumero(const Titulo &t) const
{
    return CalcularDigitoVerificador(t);
}

// Two routes: modulo 10 when the row asks for it, otherwise the row's multipliers followed by the
// remainder substitutions. The substitutions do not apply on the modulo 10 route.
QString BankRules::CalcularDigitoVerificador(const Titulo &t) const
{
    if (m_perfil.digitoModulo10)
        return digitoModulo10(MontarBaseDigitoNossoNumero(t), t);
    CalcDigito modulo = RegraDoDigito();
    modulo.Documento = MontarBaseDigitoNossoNumero(t);
    modulo.Calcular();
    return ObterDigitoFinalModulo(modulo);
}

QString BankRules::digitoModulo10(const QString &base, const Titulo &t) const
{
    // A letter would count as nothing and still take a weight: the digit
    // would be one the bank does not compute. The field is named instead.
    for (QChar c : base)
        if (!c.isDigit())
            throw Error(QStringLiteral("O dígito do nosso número do %1 é calculado sobre agência, carteira e nosso "
                                       "número, que só podem ter algarismos (veio \"%2\"). Corrija a agência "
                                       "(Agencia) ou a carteira (Carteira).")
                            .arg(t.identificacao(), base));
    // Modulo 10 weights alternate between 1 and 2, starting with 2. These are fixed here, so the
    // row's multipliers have no effect on this digit.
    CalcDigito modulo;
    modulo.Formula = FormulaDigito::frModulo10;
    modulo.MultiplicadorInicial = 1;
    modulo.MultiplicadorFinal = 2;
    modulo.MultiplicadorAtual = 2;
    modulo.Documento = base;
    modulo.Calcular();
    return QString::number(modulo.DigitoFinal);
}

// The arguments are there for banks whose width depends on portfolio, number or agreement; the
// default ignores them and uses the row's width.
int BankRules::CalcularTamMaximoNossoNumero(const QString &, const QString &, const QString &) const
{
    return m_perfil.TamanhoMaximoNossoNum;
}

// Layout of the 44 digits: bank (3), currency "9" (1), general digit (1), due-date factor (4),
// value in cents (10), free field (25). The general digit is computed last because it covers the
// other 43.
QString BankRules::MontarCodigoBarras(const Titulo &t) const
{
    // Rounding to two places comes first, so the integer division that turns the raw amount into
    // cents drops no fraction of a cent. R$ 150,25 becomes 15025 and is written as "0000015025".
    const qint64 centavos = t.ValorDocumento().roundedHalfEven(2).raw() / (Currency::Scale / 100);
    if (centavos < 0 || centavos > Q_INT64_C(9999999999))
        throw Error(QStringLiteral("O valor do %1 (R$ %2) não cabe no código de barras, que vai até R$ 99.999.999,99.")
                        .arg(t.identificacao(), t.ValorDocumento().toString(2)));
    // Length and content are both checked: a short field would shift positions, and a letter
    // cannot be encoded in the numeric barcode. The Error shows the text that was formed, which
    // points to the beneficiary or title value behind it.
    const QString livre = DefineCampoLivreCodigoBarras(t);
    bool soDigitos = livre.size() == 25;
    for (QChar c : livre)
        soDigitos = soDigitos && c.isDigit();
    if (!soDigitos)
        throw Error(QStringLiteral("O banco %1 não forma o campo livre do código de barras do %2 "
                                   "(são 25 dígitos; veio \"%3\").")
                        .arg(m_perfil.Nome, t.identificacao(), livre));
    const QString sem = QString::number(m_perfil.Numero).rightJustified(3, u'0') + u'9'
                        + CalcularFatorVencimento(t.Vencimento()) + QString::number(centavos).rightJustified(10, u'0')
                        + livre;
    // The digit is inserted at index 4, after bank and currency, which turns 43 digits into 44.
    const QString codigo = sem.left(4) + CalcularDigitoCodigoBarras(sem) + sem.mid(4);
    // rightJustified pads but does not cut, so a bank number over three digits or a factor over
    // four would lengthen the code. This check stops that before printing.
    if (codigo.size() != 44)
        throw Error(QStringLiteral("O código de barras do %1 saiu com %2 dígitos em vez de 44.")
                        .arg(t.identificacao())
                        .arg(codigo.size()));
    return codigo;
}

// Rearranges the barcode into five groups for typing. The first three carry their own modulo 10
// digit; the general digit and the factor with the value carry none.
QString BankRules::MontarLinhaDigitavel(const QString &codigoBarras, const Titulo &t) const
{
    if (codigoBarras.size() != 44)
        throw Error(QStringLiteral("O código de barras do %1 não tem 44 dígitos.").arg(t.identificacao()));
    // Adds the group's digit and puts the point after the fifth position: nine digits become
    // "ddddd.ddddD" and ten become "ddddd.dddddD", where D is the digit.
    auto campo = [](const QString &d) {
        CalcDigito modulo;
        modulo.Formula = FormulaDigito::frModulo10;
        modulo.MultiplicadorInicial = 1;
        modulo.MultiplicadorFinal = 2;
        modulo.MultiplicadorAtual = 2;
        modulo.Documento = d;
        modulo.Calcular();
        return d.left(5) + u'.' + d.mid(5) + QString::number(modulo.DigitoFinal);
    };
    const QString b = codigoBarras;
    // Index 19 is where the free field starts (3 + 1 + 1 + 4 + 10), and its 25 digits are shared
    // out as 5, 10 and 10. The currency is written as a literal "9", the same one
    // MontarCodigoBarras puts at index 3.
    const QString c1 = campo(b.mid(0, 3) + u'9' + b.mid(19, 5));
    const QString c2 = campo(b.mid(24, 10));
    const QString c3 = campo(b.mid(34, 10));
    // Index 4 is the general digit, and the 14 digits from index 5 are the factor and the value
    // together.
    return c1 + u' ' + c2 + u' ' + c3 + u' ' + b.at(4) + u' ' + b.mid(5, 14);
}

QString BankRules::MontarCampoNossoNumero(const Titulo &t) const
{
    return m_perfil.nossoNumeroComDigito ? t.NossoNumero() + u'-' + CalcularDigitoVerificador(t) : t.NossoNumero();
}

// The row chooses how agency and beneficiary are printed. With agency 1234-5 and account 67890-1,
// AgenciaBarraConta gives "1234/67890" and AgenciaEConta gives "1234-5/67890-1".
QString BankRules::MontarCampoCodigoCedente(const Titulo &) const
{
    const Cedente &c = cedente();
    switch (m_perfil.campoDoCedente) {
    case CampoDoCedente::AgenciaBarraConta: return c.Agencia() + u'/' + c.Conta();
    case CampoDoCedente::AgenciaBarraCodigo: return c.Agencia() + u'/' + c.CodigoCedente;
    case CampoDoCedente::AgenciaComDigitoECodigo: return c.Agencia() + c.AgenciaDigito + u'/' + c.CodigoCedente;
    case CampoDoCedente::AgenciaECodigo: return c.Agencia() + u'-' + c.AgenciaDigito + u'/' + c.CodigoCedente;
    case CampoDoCedente::AgenciaENumeroDaConta: return codigoDoCedenteComConta(c);
    // Leaves the switch for the final return, which also serves a value with no case of its own.
    case CampoDoCedente::AgenciaEConta: break;
    }
    return c.Agencia() + u'-' + c.AgenciaDigito + u'/' + c.Conta() + u'-' + c.ContaDigito;
}

QString BankRules::MontarCampoCarteira(const Titulo &t) const
{
    return t.Carteira();
}

QString BankRules::DefineAceiteImpressao(const Titulo &t) const
{
    return t.Aceite == AceiteTitulo::atSim ? QStringLiteral("S") : QStringLiteral("N");
}

// A bank whose row activates the key has to replace this method; the default refuses by name, so
// no barcode is formed from an incomplete key.
QString BankRules::CorpoDaChaveASBACE(const Titulo &t) const
{
    throw Error(QStringLiteral("O banco %1 não forma chave ASBACE para o %2.").arg(m_perfil.Nome, t.identificacao()));
}

QString BankRules::DigitosDaChaveASBACE(const QString &corpo) const
{
    return calcularDigitosDaChave(corpo, m_perfil.chave).texto();
}

// With an active key, the body must have 23 digits, because the check digits appended to it have
// to complete the 25 of the free field. Without one, the body supplied by the bank is returned as
// it is, with no length check and no digits added.
QString BankRules::ChaveASBACE(const Titulo &t) const
{
    if (!m_perfil.chave.ativa)
        return CorpoDaChaveASBACE(t);
    const QString corpo = CorpoDaChaveASBACE(t);
    if (corpo.size() != 23)
        throw Error(QStringLiteral("A chave do código de barras do %1 saiu com %2 dígitos antes dos verificadores, "
                                   "em vez de 23.")
                        .arg(t.identificacao())
                        .arg(corpo.size()));
    return corpo + DigitosDaChaveASBACE(corpo);
}

// Gives the key only when the row asks for it. The empty string otherwise keeps banks without a
// key from reaching the Error in CorpoDaChaveASBACE.
QString BankRules::ChaveASBACEParaModelos(const Titulo &t) const
{
    return m_perfil.chave.paraModelos ? ChaveASBACE(t) : QString();
}

void BankRules::EhObrigatorioAgencia() const
{
    if (cedente().Agencia().isEmpty())
        throw Error(QStringLiteral("Agência não informada"));
}

// The row can make this digit optional; then an empty one is accepted. The account digit below has
// its own, independent flag.
void BankRules::EhObrigatorioAgenciaDV() const
{
    if (!m_perfil.digitoDaAgenciaOpcional && cedente().AgenciaDigito.isEmpty())
        throw Error(QStringLiteral("Dígito da agência não informado"));
}

void BankRules::EhObrigatorioConta() const
{
    if (cedente().Conta().isEmpty())
        throw Error(QStringLiteral("Conta não informada"));
}

void BankRules::EhObrigatorioContaDV() const
{
    if (!m_perfil.digitoDaContaOpcional && cedente().ContaDigito.isEmpty())
        throw Error(QStringLiteral("Dígito da conta não informado"));
}

void BankRules::EhObrigatorioNomeBeneficiario() const
{
    if (cedente().Nome.isEmpty())
        throw Error(QStringLiteral("Nome do cedente não informado"));
}

// Writes the interest as an integer with implied decimals, since the record has no decimal point.
// With two decimals and width 13, 1.25 becomes 125 and is written "0000000000125". The width is a
// minimum: a longer number is not cut.
QString BankRules::FormatarMoraJurosRemessa(int largura, const Titulo &t) const
{
    const double v = t.ValorMoraJuros * std::pow(10.0, m_perfil.CasasDecimaisMoraJuros);
    return QString::number(qint64(std::nearbyint(v))).rightJustified(largura, u'0');
}

// When the bank issues the boleto it also assigns the own number, so the file carries zeros over
// the full width and digit "0". With a width of 11 that is eleven zeros.
NossoNumeroRemessa BankRules::DefineNossoNumeroDigitoRemessa(const Titulo &t) const
{
    if (cedente().responEmissao == ResponEmissao::tbBancoEmite)
        return {QString(CalcularTamMaximoNossoNumero(t.Carteira(), t.NossoNumero(), QString()), u'0'), QStringLiteral("0")};
    const QString numero = t.NossoNumero();
    // An empty own number gets "0" directly, without running the digit calculation over the
    // portfolio alone.
    return {numero, numero.isEmpty() ? QStringLiteral("0") : CalcularDigitoVerificador(t)};
}

// Translates the title's document type to the code of the active layout, ignoring case. "DM" gives
// "02" in CNAB 240 and "01" in CNAB 400.
QString BankRules::DefineEspecieDoc(const Titulo &t) const
{
    struct Especie
    {
        // A null c400 means there is no common CNAB 400 code for the type; the title's own text is
        // then returned, so "DMI" stays "DMI" while CNAB 240 writes "03".
        const char *sigla, *c240, *c400;
    };
    static const Especie tabela[] = {
        {"CH", "01", nullptr},  {"DM", "02", "01"},    {"DMI", "03", nullptr}, {"DS", "04", "12"},
        {"DSI", "05", nullptr}, {"DR", "06", nullptr}, {"LC", "07", "10"},     {"NCC", "08", nullptr},
        {"NCE", "09", nullptr}, {"NCI", "10", nullptr}, {"NCR", "11", nullptr}, {"NP", "12", "02"},
        {"NPR", "13", nullptr}, {"TM", "14", nullptr}, {"TS", "15", nullptr},  {"NS", "16", "03"},
        {"RC", "17", nullptr},  {"FAT", "18", nullptr}, {"ND", "19", "11"},    {"AP", "20", nullptr},
        {"ME", "21", nullptr},  {"PC", "22", nullptr}, {"NF", "23", nullptr},  {"DD", "24", nullptr},
        {"CPR", "25", nullptr}, {"CS", "99", "04"},    {"REC", "99", "05"},    {"BDP", "99", "32"},
        {"OU", "99", "99"},
    };
    const bool c240 = componente().layoutRemessa == LayoutRemessa::c240;
    for (const Especie &e : tabela) {
        if (t.EspecieDoc.compare(QLatin1String(e.sigla), Qt::CaseInsensitive) == 0) {
            if (c240)
                return QLatin1String(e.c240);
            return e.c400 ? QString(QLatin1String(e.c400)) : t.EspecieDoc;
        }
    }
    // An unlisted type becomes "99" in CNAB 240. In CNAB 400 it passes through unchanged, which
    // lets a title carry a bank's numeric code directly.
    return c240 ? QStringLiteral("99") : t.EspecieDoc;
}

QString BankRules::DefineTipoInscricaoSacado(const Titulo &t) const
{
    switch (t.sacado.pessoa) {
    case Pessoa::pFisica: return QStringLiteral("01");
    case Pessoa::pJuridica: return QStringLiteral("02");
    default: return QStringLiteral("99");
    }
}

// One digit wide, unlike the payer's two-digit code, and it separates "9" for other kinds of
// person from "0" for the remaining case.
QString BankRules::DefineTipoInscricaoAvalista(const Titulo &t) const
{
    switch (t.sacado.Avalista.pessoa) {
    case Pessoa::pFisica: return QStringLiteral("1");
    case Pessoa::pJuridica: return QStringLiteral("2");
    case Pessoa::pOutras: return QStringLiteral("9");
    default: return QStringLiteral("0");
    }
}

QString BankRules::DefineCodigoDistribuicao(const Titulo &t) const
{
    return t.carteiraEnvio == CarteiraEnvio::tceCedente ? QStringLiteral("2") : QStringLiteral("1");
}

// Four digits, chosen in order of priority: protest date, movement "31", write-off date, then the
// two instructions side by side. A title with both dates after the due date therefore sends only
// the protest.
QString BankRules::DefineInstrucaoProtestoBaixa(const Titulo &t) const
{
    const QString i1 = Texto::zeros(t.Instrucao1.trimmed(), 2);
    const QString i2 = Texto::zeros(t.Instrucao2.trimmed(), 2);
    // The protest needs an instruction, so "00" is replaced by "06"; a code already given is kept.
    // Due on 10 March with protest on 15 March and first instruction "00", the result is "0605".
    if (t.DataProtesto().isValid() && t.DataProtesto() > t.Vencimento())
        return (i1 == u"00" ? QStringLiteral("06") : i1) + dois(int(t.Vencimento().daysTo(t.DataProtesto())));
    if (TipoOcorrenciaToCodRemessa(t.OcorrenciaOriginal.Tipo) == u"31")
        return QStringLiteral("9999");
    // The write-off uses the second instruction and the days after the due date. A date on or
    // before the due date does not count, and the plain instructions are sent.
    if (t.DataBaixa.isValid() && t.DataBaixa > t.Vencimento())
        return i2 + dois(int(t.Vencimento().daysTo(t.DataBaixa)));
    return i1 + i2;
}

QString BankRules::DefineCaracteristicaTitulo(const Titulo &t) const
{
    switch (t.caracTitulo) {
    case CaracTitulo::tcVinculada: return QStringLiteral("2");
    case CaracTitulo::tcCaucionada: return QStringLiteral("3");
    case CaracTitulo::tcDescontada: return QStringLiteral("4");
    case CaracTitulo::tcVendor: return QStringLiteral("5");
    default: return QStringLiteral("1");
    }
}

QString BankRules::DefineCodigoNegativacao(const Titulo &t) const
{
    switch (t.codigoNegativacao) {
    case CodigoNegativacao::cnProtestarCorrido: return QStringLiteral("1");
    case CodigoNegativacao::cnProtestarUteis: return QStringLiteral("2");
    case CodigoNegativacao::cnNaoProtestar: return QStringLiteral("3");
    case CodigoNegativacao::cnNegativar: return QStringLiteral("7");
    case CodigoNegativacao::cnNaoNegativar: return QStringLiteral("8");
    default: return QStringLiteral("0");
    }
}

QString BankRules::DefineCodigoProtesto(const Titulo &t) const
{
    return t.TipoDiasProtesto() == TipoDiasIntrucao::diUteis ? QStringLiteral("2") : QStringLiteral("1");
}

QString BankRules::DefineAceite(const Titulo &t) const
{
    return t.Aceite == AceiteTitulo::atSim ? QStringLiteral("A") : QStringLiteral("N");
}

// A code set on the title wins even when the interest value is zero. Without one, a positive value
// gives "2" for monthly interest and "1" for the rest, and no interest gives "3".
QString BankRules::DefineCodigoMoraJuros(const Titulo &t) const
{
    if (!t.CodigoMora().isEmpty())
        return t.CodigoMora();
    if (t.ValorMoraJuros > 0)
        return (t.CodigoMoraJuros == CodigoJuros::cjTaxaMensal || t.CodigoMoraJuros == CodigoJuros::cjValorMensal)
                   ? QStringLiteral("2")
                   : QStringLiteral("1");
    return QStringLiteral("3");
}

// Returns a null date unless there is interest and a valid date, so a leftover date on a title
// without interest does not reach the file.
QDate BankRules::DefineDataMoraJuros(const Titulo &t) const
{
    return t.ValorMoraJuros > 0 && t.DataMoraJuros.isValid() ? t.DataMoraJuros : QDate();
}

QString BankRules::DefineCodigoDesconto(const Titulo &t) const
{
    if (t.ValorDesconto <= Currency())
        return QStringLiteral("0");
    return t.tipoDesconto == TipoDesconto::tdPercentualAteDataInformada ? QStringLiteral("2") : QStringLiteral("1");
}

QDate BankRules::DefineDataDesconto(const Titulo &t) const
{
    return t.ValorDesconto > Currency() && t.DataDesconto.isValid() ? t.DataDesconto : QDate();
}

QString BankRules::DefineCodigoMulta(const Titulo &t) const
{
    return t.PercentualMulta > 0 ? QStringLiteral("2") : QStringLiteral("0");
}

// With a fine but no valid date, the fine starts the day after the due date: due on 31 January, it
// counts from 1 February. Without a fine the date is null, in step with code "0" of
// DefineCodigoMulta.
QDate BankRules::DefineDataMulta(const Titulo &t) const
{
    if (t.PercentualMulta <= 0)
        return {};
    return t.DataMulta.isValid() ? t.DataMulta : t.Vencimento().addDays(1);
}

QString BankRules::DefineTipoInscricaoCedente() const
{
    return cedente().TipoInscricao == Pessoa::pFisica ? QStringLiteral("1") : QStringLiteral("2");
}

// Whatever has no case here, including the boleto pre-issued by the bank, is sent as "2".
// codigoDeEmissao is the stricter route and refuses that pre-issued case.
QString BankRules::DefineResponsavelEmissao() const
{
    switch (cedente().responEmissao) {
    case ResponEmissao::tbBancoEmite: return QStringLiteral("1");
    case ResponEmissao::tbBancoReemite: return QStringLiteral("4");
    case ResponEmissao::tbBancoNaoReemite: return QStringLiteral("5");
    default: return QStringLiteral("2");
    }
}

// The caller passes its bank's code for each kind of issue, and the beneficiary's setting picks
// one. There is no default label, so a new enumerator without a case also ends at the Error
// instead of sending a wrong code.
QString BankRules::codigoDeEmissao(const Titulo &t, const QString &cliente, const QString &banco, const QString &reemite,
                                   const QString &naoReemite) const
{
    switch (cedente().responEmissao) {
    case ResponEmissao::tbCliEmite: return cliente;
    case ResponEmissao::tbBancoEmite: return banco;
    case ResponEmissao::tbBancoReemite: return reemite;
    case ResponEmissao::tbBancoNaoReemite: return naoReemite;
    case ResponEmissao::tbBancoPreEmite: break;
    }
    throw Error(QStringLiteral("O banco %1 não tem código de emissão para o boleto pré-emitido pelo banco (campo "
                               "Responsável pela emissão do %2); escolha outro responsável.")
                    .arg(m_perfil.Nome, t.identificacao()));
}

QString BankRules::DefineCampoConvenio(int largura) const
{
    return Texto::zeros(cedente().Convenio, largura);
}

QString BankRules::DefineDigitoAgencia() const
{
    return Texto::zeros(cedente().AgenciaDigito, 1);
}

QString BankRules::DefineDigitoConta() const
{
    return Texto::zeros(cedente().ContaDigito, 1);
}

// Exactly one character: the first one stored, or a space when the digit is empty, so the fields
// after it keep their positions.
QString BankRules::DefineDigitoAgenciaConta() const
{
    return cedente().DigitoVerificadorAgenciaConta.left(1).rightJustified(1, u' ');
}

// Fixed block of 69 characters: 20 spaces, the 16-letter text filled up to 20, and 29 spaces. A
// bank that replaces it has to keep the length its header table expects.
QString BankRules::MontarReservadoHeader240() const
{
    return QString(20, u' ') + QStringLiteral("REMESSA-PRODUCAO").leftJustified(20, u' ') + QString(29, u' ');
}

// Empty means that GerarRegistroHeader240 builds the default account block; a bank that returns
// text here has it written as one 14-digit number.
QString BankRules::DefineContaHeader240() const
{
    return {};
}

QString BankRules::DefineTipoDocumento() const
{
    return cedente().TipoDocumento == 2 ? QStringLiteral("2") : QStringLiteral("1");
}

// Writes the enumerator's numeric value, so reordering TipoDesconto would change what goes into
// the file.
QString BankRules::TipoDescontoToString(TipoDesconto tipo) const
{
    return QString::number(int(tipo));
}

// Each layout has its own table in the row, chosen by the component's current layout. An
// occurrence missing from the table is sent as "01".
QString BankRules::TipoOcorrenciaToCodRemessa(TipoOcorrencia tipo) const
{
    const QHash<int, QString> &codigos =
        componente().layoutRemessa == LayoutRemessa::c240 ? m_perfil.codigosRemessa240 : m_perfil.codigosRemessa400;
    return codigos.value(int(tipo), QStringLiteral("01"));
}

// Monthly interest, recognised by the title's type or by code "2" or "B", is returned untouched.
// Otherwise the value is a percentage of the document: 0.1 on R$ 1.500,00 gives 0.1 / 100 * 1500 =
// 1.50, rounded by ArredondaABNT.
double BankRules::CalcularPadraoJuros(const Titulo &t) const
{
    if (t.CodigoMoraJuros == CodigoJuros::cjTaxaMensal || t.CodigoMoraJuros == CodigoJuros::cjValorMensal
        || t.CodigoMora() == u"2" || t.CodigoMora() == u"B")
        return t.ValorMoraJuros;
    return ArredondaABNT(t.ValorMoraJuros / 100.0 * t.ValorDocumento().toDouble());
}

double BankRules::CalcularPadraoMulta(const Titulo &t) const
{
    return t.MultaValorFixo ? t.PercentualMulta * 100 : t.PercentualMulta;
}

// The header belongs to no title, hence the null pointer. Its values come from a separate method
// so that a bank can reuse them when it builds its own header.
void BankRules::GerarRegistroHeader400(int numeroRemessa, Remessa &r)
{
    r.adicionar(r.montar(QStringLiteral("header"), valoresDoHeader400(numeroRemessa, r), nullptr), QStringLiteral("header"));
}

Valores BankRules::valoresDoHeader400(int numeroRemessa, const Remessa &r) const
{
    const Cedente &c = cedente();
    return {
        {QStringLiteral("codigo_cedente"), c.CodigoCedente},
        {QStringLiteral("convenio"), c.Convenio},
        {QStringLiteral("agencia_com_digito"), Texto::digitos(c.Agencia()) + c.AgenciaDigito.trimmed()},
        {QStringLiteral("correspondente"), m_perfil.NumeroCorrespondente},
        {QStringLiteral("codigo_transmissao"), c.CodigoTransmissao},
        {QStringLiteral("modalidade"), c.Modalidade},
        {QStringLiteral("nome_cedente"), c.Nome},
        {QStringLiteral("banco"), m_perfil.NumeroNoArquivo >= 0 ? m_perfil.NumeroNoArquivo : m_perfil.Numero},
        {QStringLiteral("nome_banco"), m_perfil.NomeNoArquivo.isEmpty() ? m_perfil.Nome : m_perfil.NomeNoArquivo},
        {QStringLiteral("data_arquivo"), componente().DataArquivo.isValid() && !m_perfil.headerComDataAtual
                                             ? componente().DataArquivo
                                             : r.agora().date()},
        {QStringLiteral("parametro_movimento"), m_perfil.CodParametroMovimento},
        {QStringLiteral("numero_remessa"), numeroRemessa},
    };
}

// Adds no record by default. A bank that accepts CNAB 400 replaces it, as Vortx does.
void BankRules::GerarRegistroTransacao400(Titulo &, Remessa &)
{
}

QString BankRules::MontaInstrucoesCNAB400(Titulo &t, int numeroRegistro, Remessa &r)
{
    if (t.Mensagem.size() <= 1)
        return {};
    const Cedente &c = cedente();
    const NossoNumeroRemessa nn = DefineNossoNumeroDigitoRemessa(t);
    Valores v{
        {QStringLiteral("data_desconto2"), QDate()},
        {QStringLiteral("valor_desconto2"), QVariant::fromValue(Currency())},
        {QStringLiteral("data_desconto3"), QDate()},
        {QStringLiteral("valor_desconto3"), QVariant::fromValue(Currency())},
        {QStringLiteral("carteira"), Texto::comoNumero(t.Carteira().trimmed())},
        {QStringLiteral("agencia"), Texto::comoNumero(Texto::digitos(c.Agencia()))},
        {QStringLiteral("conta"), Texto::comoNumero(Texto::digitos(c.Conta()))},
        {QStringLiteral("conta_digito"), c.ContaDigito},
        {QStringLiteral("nosso_numero"), nn.numero},
        {QStringLiteral("nosso_numero_digito"), nn.digito},
        {QStringLiteral("sequencia"), numeroRegistro + 1},
    };
    // Field number i holds the message at index i - 1, so the first message is left out here.
    // value() gives an empty text past the end of the list, and missing lines come out blank.
    for (int i = 2; i <= 5; ++i)
        v.insert(QStringLiteral("mensagem%1").arg(i), Texto::semAcentos(t.Mensagem.value(i - 1)));
    return r.montar(QStringLiteral("mensagem"), v, &t);
}

void BankRules::GerarRegistroTrailler400(Remessa &r)
{
    r.adicionar(r.montar(QStringLiteral("trailer"), {{QStringLiteral("sequencia"), r.proximaSequencia()}}, nullptr),
                QStringLiteral("trailer"));
}

// Writes the file and batch headers from one set of values. The beneficiary's agency/account digit
// is settled first, because the account block below reads it.
void BankRules::GerarRegistroHeader240(int numeroRemessa, Remessa &r)
{
    Cedente &c = cedenteParaHeader();
    // A two-character account digit carries the agency/account digit in its last position: "12"
    // stores "2". A digit already informed is kept. The value stays in the beneficiary after the
    // header is written.
    if (c.ContaDigito.size() > 1 && c.DigitoVerificadorAgenciaConta.trimmed().isEmpty())
        c.DigitoVerificadorAgenciaConta = c.ContaDigito.right(1);
    const QString contaHeader = DefineContaHeader240().trimmed();
    // Formats a number through a field made on the spot, so it follows the numeric rules of the
    // tables and a refusal can name the field and the header.
    auto numero = [](const QString &texto, int largura, const QString &nome) {
        CampoDeRegistro campo;
        campo.inicio = 1;
        campo.largura = largura;
        campo.formato = Formato::N;
        campo.fonte = nome;
        return formatarCampo(campo, texto, QStringLiteral("do arquivo"), QStringLiteral("header"));
    };
    // The bank's own agency/account block, or account, its digit and the
    // agency/account digit.
    const QString bloco = contaHeader.isEmpty()
                              ? numero(c.Conta(), 12, QStringLiteral("conta")) + DefineDigitoConta() + DefineDigitoAgenciaConta()
                              : numero(contaHeader, 14, QStringLiteral("conta_header"));
    Valores v = valoresDoHeader240(numeroRemessa, r);
    v.insert({
        {QStringLiteral("convenio"), DefineCampoConvenio(20)},
        {QStringLiteral("agencia_digitos"), Texto::digitos(c.Agencia())},
        {QStringLiteral("agencia"), c.Agencia()},
        {QStringLiteral("digito_agencia"), DefineDigitoAgencia()},
        {QStringLiteral("conta_bloco"), bloco},
        {QStringLiteral("nome_banco"), m_perfil.Nome},
        {QStringLiteral("densidade"), m_perfil.DensidadeGravacao},
        {QStringLiteral("reservado"), MontarReservadoHeader240()},
    });
    r.adicionarHeaders240(v);
}

// Title values that the detail records have in common, for a bank to extend with its own. Amounts
// are wrapped with fromValue so they travel as Currency and are not turned into floating point.
Valores BankRules::valoresDoTitulo(const Titulo &t) const
{
    return {
        {QStringLiteral("banco"), m_perfil.Numero},
        {QStringLiteral("movimento"), TipoOcorrenciaToCodRemessa(t.OcorrenciaOriginal.Tipo)},
        {QStringLiteral("numero_documento"), t.NumeroDocumento},
        {QStringLiteral("vencimento"), t.Vencimento()},
        {QStringLiteral("valor_documento"), QVariant::fromValue(t.ValorDocumento())},
        {QStringLiteral("data_documento"), t.DataDocumento},
        {QStringLiteral("valor_desconto"), QVariant::fromValue(t.ValorDesconto)},
        {QStringLiteral("valor_iof"), QVariant::fromValue(t.ValorIOF)},
        {QStringLiteral("valor_abatimento"), QVariant::fromValue(t.ValorAbatimento)},
    };
}

Valores BankRules::valoresDoHeader240(int numeroRemessa, const Remessa &r) const
{
    const Cedente &c = cedente();
    return {
        {QStringLiteral("banco"), m_perfil.Numero},
        {QStringLiteral("tipo_inscricao"), DefineTipoInscricaoCedente()},
        {QStringLiteral("cnpj"), Texto::digitos(c.CNPJCPF())},
        {QStringLiteral("nome_cedente"), c.Nome},
        {QStringLiteral("data_geracao"), r.agora().date()},
        {QStringLiteral("hora_geracao"), r.agora().time().toString(QStringLiteral("HHmmss"))},
        {QStringLiteral("numero_remessa"), numeroRemessa},
        {QStringLiteral("versao_arquivo"), m_perfil.LayoutVersaoArquivo},
        {QStringLiteral("versao_lote"), m_perfil.LayoutVersaoLote},
    };
}

// Adds no record by default; a bank that accepts CNAB 240 supplies its own segments here.
void BankRules::GerarRegistroTransacao240(Titulo &, Remessa &)
{
}

// Must run after all details, since the counts and the total are read from the remittance at this
// moment. The batch trailer goes in before the file trailer that closes the file.
void BankRules::GerarRegistroTrailler240(Remessa &r)
{
    // The batch counts its own header and trailer besides the details (+2), and the file also
    // counts the file header and trailer (+4). Six detail records give 8 and 10.
    const Valores v{
        {QStringLiteral("banco"), m_perfil.Numero},
        {QStringLiteral("registros_lote"), r.registrosDeDetalhe() + 2},
        {QStringLiteral("titulos"), r.titulos()},
        {QStringLiteral("valor_titulos"), QVariant::fromValue(r.valorDosTitulos())},
        {QStringLiteral("registros_arquivo"), r.registrosDeDetalhe() + 4},
    };
    r.adicionar(r.montar(QStringLiteral("trailer_lote"), v, nullptr), QStringLiteral("trailer de lote"));
    r.adicionar(r.montar(QStringLiteral("trailer_arquivo"), v, nullptr), QStringLiteral("trailer de arquivo"));
}

QString BankRules::MensagemDeLayoutRecusado(LayoutRemessa layout) const
{
    // A bank may word the refusal its own way in its row.
    if (!m_perfil.MensagemLeiauteRecusado.isEmpty())
        return m_perfil.MensagemLeiauteRecusado;
    return QStringLiteral("O banco %1 não recebe remessas no leiaute CNAB %2.")
        .arg(m_perfil.Nome, layout == LayoutRemessa::c240 ? QStringLiteral("240") : QStringLiteral("400"));
}

// A name given by the user is used even if that file exists. Otherwise the first free number of
// the day is taken, so a gap left by a moved file is filled again. The name is not reserved: a
// second call before the file is written returns the same one.
QString BankRules::CalcularNomeArquivoRemessa() const
{
    const Boleto &b = componente();
    const QString pasta = b.pastaDeRemessa();
    // A name given for the file names a file of the remittance folder.
    if (!b.NomeArqRemessa.isEmpty())
        return ArquivoNaPasta(pasta, b.NomeArqRemessa);
    // The range comes from virtual methods and must agree with NomeDaRemessaDoDia: each n has to
    // give a different name, or the search would test the same file repeatedly.
    const int primeira = PrimeiraRemessaDoDia(), ultima = UltimaRemessaDoDia();
    for (int n = primeira; n <= ultima; ++n) {
        const QString nome = NomeDaRemessaDoDia(pasta, n);
        if (!QFileInfo::exists(nome))
            return nome;
    }
    throw Error(QStringLiteral("Já existem %1 arquivos de remessa de hoje em %2; não há outro nome livre para a "
                               "remessa de hoje. Mova os arquivos já enviados ao banco ou informe o nome do arquivo.")
                    .arg(ultima - primeira + 1)
                    .arg(pasta));
}

// Day and month from the component's clock, then the number padded to the row's width: on 5 March,
// n = 7 with two digits gives "cb050307.rem".
QString BankRules::NomeDaRemessaDoDia(const QString &pasta, int n) const
{
    const int digitos = m_perfil.DigitosSequencialArquivoRemessa;
    return pasta + QStringLiteral("/cb") + componente().relogio().today().toString(QStringLiteral("ddMM"))
           + QString::number(n).rightJustified(digitos, u'0') + QStringLiteral(".rem");
}

// Largest number that fits the sequence digits, so names keep one length: two digits allow up to
// 99.
int BankRules::UltimaRemessaDoDia() const
{
    return int(std::pow(10.0, m_perfil.DigitosSequencialArquivoRemessa)) - 1;
}

} // namespace vx::boleto
