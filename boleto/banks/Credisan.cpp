/*
 * Produces Credisan's own-number digit, printed number, bar-code free field, remittance file name
 * and CNAB 400 header and details. Each record starts as a map of named values that a layout from
 * the bank's profile turns into a line. The own-number digit feeds both the printed number and the
 * detail, so the two agree. A title whose interest or fine the detail cannot express is refused
 * before its record is begun. The constructor switches off the profile's upper-casing of records,
 * which is why the header writer does its own.
 */
#include "boleto/banks/Credisan.h"

#include "boleto/banks/Comuns.h"
#include "boleto/engine/Boleto.h"
#include "boleto/engine/LayoutsDosBancos.h"
#include "boleto/engine/Remessa.h"
#include "core/util/Error.h"

#include <cmath>

namespace vx::boleto {

using namespace Texto;

namespace {

// The cooperative's document kinds; a kind it does not list goes as "00".
QString especieCredisan(const QString &especie)
{
    // Looked up exactly as typed, so "dm" or a kind with a blank around it goes as "00". The codes
    // are the cooperative's own: "DS" is "12" here and "04" in especieFebraban, so the two tables
    // cannot be exchanged.
    static const QMap<QString, QString> codigos{
        {QStringLiteral("DM"), QStringLiteral("01")}, {QStringLiteral("NP"), QStringLiteral("02")},
        {QStringLiteral("NS"), QStringLiteral("03")}, {QStringLiteral("RC"), QStringLiteral("05")},
        {QStringLiteral("DR"), QStringLiteral("06")}, {QStringLiteral("LC"), QStringLiteral("08")},
        {QStringLiteral("WR"), QStringLiteral("09")}, {QStringLiteral("CQ"), QStringLiteral("10")},
        {QStringLiteral("DS"), QStringLiteral("12")}, {QStringLiteral("ND"), QStringLiteral("13")},
        {QStringLiteral("TM"), QStringLiteral("14")}, {QStringLiteral("TS"), QStringLiteral("15")},
        {QStringLiteral("FT"), QStringLiteral("18")}, {QStringLiteral("AS"), QStringLiteral("20")},
        {QStringLiteral("ME"), QStringLiteral("21")}, {QStringLiteral("PC"), QStringLiteral("22")},
        {QStringLiteral("OT"), QStringLiteral("99")},
    };
    return codigos.value(especie, QStringLiteral("00"));
}

// A monthly rate in ten-thousandths of a percent (1,5 % is "15000"),
// rounded to the fourth decimal place the field can hold.
QString taxaEmDezMilesimos(double taxa)
{
    // Rounded before the conversion because the product of a decimal rate can fall just under the
    // whole number, and truncation would then lose a unit. A rate of 0,033 % gives "330"; zero
    // gives "0".
    return QString::number(qint64(std::nearbyint(taxa * 10000)));
}

// Text of blanks counts as empty. The header uses it to turn a missing check digit into "0"
// instead of a blank.
QString sePreenchido(const QString &texto, const QString &seVazio)
{
    return texto.trimmed().isEmpty() ? seVazio : texto.trimmed();
}

} // namespace

// `perfil` has been moved into the base by the time the body runs, so the change is made through
// perfilAjustavel() and not on the parameter.
Credisan::Credisan(const Boleto &boleto, PerfilDoBanco perfil) : BankRules(boleto, std::move(perfil))
{
    // The cooperative reads its details as written; the header writer
    // upper-cases its own line, and the trailer has no letters.
    perfilAjustavel().registrosEmMaiusculas = false;
}

QString Credisan::CalcularDigitoVerificador(const Titulo &t) const
{
    CalcDigito m;
    m.Formula = FormulaDigito::frModulo11;
    m.MultiplicadorInicial = 2;
    m.MultiplicadorFinal = 9;
    m.MultiplicadorAtual = 0;
    m.Documento = t.NossoNumero();
    m.Calcular();
    // The cooperative writes the remainder itself, "X" for ten.
    const int resto = m.SomaDigitos % 11;
    // The sum's remainder is used directly, not subtracted from 11. An own number of zeros ending
    // in 5 sums 5×2 = 10 and gives "X"; ending in 12 it sums 2×2 + 1×3 = 7 and gives "7".
    return resto == 10 ? QStringLiteral("X") : QString::number(resto);
}

QString Credisan::MontarCampoCarteira(const Titulo &t) const
{
    return zeros(t.Carteira(), 2);
}

QString Credisan::MontarCampoNossoNumero(const Titulo &t) const
{
    // Wallet "1" and own number "00000000012" are printed as "01 / 00000000012-7".
    return MontarCampoCarteira(t) + QStringLiteral(" / ") + t.NossoNumero() + u'-' + CalcularDigitoVerificador(t);
}

QString Credisan::DefineCampoLivreCodigoBarras(const Titulo &t) const
{
    // A value wider than its place stops the title with the field's name:
    // cutting it would print another beneficiary's account or number.
    const Cedente &c = cedente();
    // The values are only trimmed; widths and filling belong to the layout, which is what can
    // notice one that is too wide.
    const Valores v{
        {QStringLiteral("carteira"), t.Carteira().trimmed()},
        {QStringLiteral("agencia"), c.Agencia().trimmed()},
        {QStringLiteral("modalidade"), c.Modalidade.trimmed()},
        {QStringLiteral("conta"), c.Conta().trimmed()},
        {QStringLiteral("nosso_numero"), t.NossoNumero().trimmed()},
        {QStringLiteral("parcela"), t.Parcela()},
    };
    return Layouts::doBanco(perfil().registros, QStringLiteral("barras"), QStringLiteral("campolivre"))
        .escrever(v, QStringLiteral("do ") + t.identificacao());
}

// Named after the account and the day on every run. The name is never kept
// in the component: a second file of the same day meets the first one, and
// the engine stops rather than replace a remittance.
QString Credisan::CalcularNomeArquivoRemessa() const
{
    // Account "12345" with digit "6" starts the name with "0000123456", followed by the day in
    // eight digits. The day comes from the component's clock.
    const Boleto &b = componente();
    const Cedente &c = cedente();
    return b.pastaDeRemessa() + u'/' + zeros(c.Conta(), 9) + zeros(c.ContaDigito, 1)
           + b.relogio().today().toString(QStringLiteral("ddMMyyyy")) + QStringLiteral(".REM");
}

void Credisan::GerarRegistroHeader400(int numeroRemessa, Remessa &r)
{
    // An agency longer than four characters keeps its last four, so "00123" goes as "0123".
    const Cedente &c = cedente();
    const Valores v{
        {QStringLiteral("agencia"), c.Agencia().right(4)},
        {QStringLiteral("agencia_digito"), sePreenchido(c.AgenciaDigito, QStringLiteral("0"))},
        {QStringLiteral("conta"), c.Conta()},
        {QStringLiteral("conta_digito"), sePreenchido(c.ContaDigito, QStringLiteral("0"))},
        {QStringLiteral("convenio"), c.Convenio.trimmed()},
        {QStringLiteral("nome_banco"), Nome()},
        {QStringLiteral("banco"), Numero()},
        {QStringLiteral("data_arquivo"), r.agora().date()},
        {QStringLiteral("numero_remessa"), numeroRemessa},
    };
    // The header belongs to no title, hence the null pointer and the plain adicionar instead of
    // adicionarDetalhe.
    r.adicionar(maiusculasAscii(r.montar(QStringLiteral("header"), v, nullptr)), QStringLiteral("header"));
}

void Credisan::GerarRegistroTransacao400(Titulo &t, Remessa &r)
{
    // The detail has one interest field, a monthly rate, and one fine field, a percentage. A daily
    // amount of 1,50 let through here would be written as 1,5 % a month. The three checks come
    // first, so a refused title adds nothing to the run.
    if (t.CodigoMoraJuros != CodigoJuros::cjIsento && t.CodigoMoraJuros != CodigoJuros::cjTaxaMensal)
        throw Error(QStringLiteral("Permitido somente Taxa Juros Mensal"));
    if (t.codigoMulta != CodigoMulta::cmIsento && t.codigoMulta != CodigoMulta::cmPercentual)
        throw Error(QStringLiteral("Permitido somente Taxa (Percentual) Multa Mensal"));
    if (t.MultaValorFixo)
        throw Error(QStringLiteral("Permitido somente Taxa Multa Mensal"));

    const Cedente &c = cedente();
    const Sacado &s = t.sacado;
    const SacadoAvalista &a = s.Avalista;
    // Who issues the slip decides three values that must change together: the client sends own
    // number, digit and code "109"; otherwise eleven zeros, a blank digit and "112" go.
    const bool clienteEmite = c.responEmissao == ResponEmissao::tbCliEmite;
    const bool avalista = !a.CNPJCPF.trimmed().isEmpty();

    QString textoLivre;
    // Both forms come to 40 characters with a document typed as bare digits: 21 + 5 + 14 for a
    // CNPJ and 25 + 4 + 11 for a CPF. Changing a label means changing the cut of the name beside
    // it.
    if (avalista)
        textoLivre = a.pessoa == Pessoa::pJuridica ? a.NomeAvalista.left(21) + QStringLiteral(" CNPJ") + a.CNPJCPF
                                                   : a.NomeAvalista.left(25) + QStringLiteral(" CPF") + a.CNPJCPF;
    // A message replaces the guarantor's text, though the "A" indicator stays. A list holding
    // nothing but empty lines counts as no message and leaves the guarantor in place.
    if (!t.Mensagem.isEmpty() && !t.Mensagem.join(QString()).isEmpty())
        textoLivre = t.Mensagem.first();

    QStringList endereco;
    for (const QString &parte : {s.Logradouro, s.Numero, s.Complemento})
        endereco.append(parte.trimmed());

    // A discount date counts only after 1 January 2000; an earlier or missing one is treated as
    // not filled in, and a null date goes to the record.
    const bool desconto = t.ValorDesconto > Currency() && t.DataDesconto > QDate(2000, 1, 1);
    // The general values come first, so the bank's own inserted below replace those of the same
    // name.
    Valores v = valoresDoTitulo(t);
    inserirInscricaoDoCedente(v, c);
    // A positive negativation count takes precedence over the protest count in the shared "dias"
    // field. Either must fit two digits, and the refusal names the property that was used. A 2 %
    // fine goes as "20000".
    v.insert({
        {QStringLiteral("agencia"), c.Agencia()},
        {QStringLiteral("agencia_digito"), c.AgenciaDigito},
        {QStringLiteral("conta"), c.Conta()},
        {QStringLiteral("conta_digito"), c.ContaDigito},
        {QStringLiteral("convenio"), c.Convenio.trimmed()},
        {QStringLiteral("seu_numero"), t.SeuNumero},
        {QStringLiteral("nosso_numero"), clienteEmite ? t.NossoNumero() : QString(11, u'0')},
        {QStringLiteral("digito_nosso_numero"), clienteEmite ? CalcularDigitoVerificador(t) : QString()},
        {QStringLiteral("parcela"), t.Parcela()},
        {QStringLiteral("indicador_avalista"), avalista ? QStringLiteral("A") : QString()},
        {QStringLiteral("codigo_carteira"), clienteEmite ? QStringLiteral("109") : QStringLiteral("112")},
        {QStringLiteral("carteira"), t.Carteira().trimmed()},
        {QStringLiteral("especie"), especieCredisan(t.EspecieDoc)},
        {QStringLiteral("aceite"), t.Aceite == AceiteTitulo::atSim ? QStringLiteral("A") : QStringLiteral("N")},
        {QStringLiteral("instrucao1"), t.Instrucao1.trimmed()},
        {QStringLiteral("instrucao2"), t.Instrucao2.trimmed()},
        {QStringLiteral("taxa_mora"), taxaEmDezMilesimos(t.ValorMoraJuros)},
        {QStringLiteral("taxa_multa"), taxaEmDezMilesimos(t.PercentualMulta)},
        {QStringLiteral("data_desconto"), desconto ? t.DataDesconto : QDate()},
        {QStringLiteral("tipo_inscricao_sacado"), tipoDoPagador400(s.pessoa)},
        {QStringLiteral("texto_livre"), textoLivre},
        {QStringLiteral("dias"), t.DiasDeNegativacao() > 0 ? diasDoCampo(t.DiasDeNegativacao(), 2, QStringLiteral("DiasDeNegativacao"), t)
                                                           : diasDoCampo(t.DiasDeProtesto(), 2, QStringLiteral("DiasDeProtesto"), t)},
        {QStringLiteral("sequencia"), r.proximaSequencia()},
    });
    // The CEP is checked here, before the record is appended, so a refused one leaves no detail
    // behind.
    inserirSacadoAparado(v, s, endereco.join(QStringLiteral(", ")), cepDoRegistro(s.CEP, t));
    r.adicionarDetalhe(r.montar(QStringLiteral("detalhe1"), v, &t), t);
}

} // namespace vx::boleto
