/*
 * Prints the boleto fields and writes the CNAB 400 records of two banks whose classes share
 * nothing but their BankRules base. For a title, both take the common values from valoresDoTitulo,
 * insert the bank's own fields over them, have Remessa::montar lay out the record and add it to
 * the file. The Remessa is the shared state: it hands out the running sequence and collects the
 * records, so the order of calls matters. Original throws on input it cannot express before it
 * adds a detail.
 */
#include "boleto/banks/Original.h"

#include "boleto/banks/Comuns.h"
#include "boleto/engine/Boleto.h"
#include "boleto/engine/Remessa.h"
#include "core/util/Error.h"

#include <cmath>

namespace vx::boleto {

using namespace Texto;

QString Original::MontarCodigoBarras(const Titulo &t) const
{
    // toLongLong gives 0 for an empty text, for plain zeros and for a text that is not a number,
    // so this one test stops all three before a barcode is built.
    if (t.NossoNumero().toLongLong() == 0)
        throw Error(QStringLiteral("Banco ") + Nome() + QStringLiteral(":: Nosso Número não Informado"));
    return BankRules::MontarCodigoBarras(t);
}

QString Original::MontarCampoNossoNumero(const Titulo &t) const
{
    // Agency 0001 with digit 9, wallet 112 and own number 123 print as 00019/112/0000000123-
    // followed by the check digit.
    const Cedente &c = cedente();
    return c.Agencia() + c.AgenciaDigito + u'/' + t.Carteira() + u'/' + zeros(t.NossoNumero(), 10) + u'-'
           + CalcularDigitoVerificador(t);
}

QString Original::MontarCodigoEmpresa() const
{
    // The parts fill 3 + 4 + 1 + 7 positions, fifteen in all: agency 1, digit 9 and operation 123
    // give 090000190000123. Header and details both call this method, so a change here reaches
    // both and they stay equal.
    const Cedente &c = cedente();
    return QStringLiteral("090") + zeros(c.Agencia(), 4) + zeros(c.AgenciaDigito, 1) + zeros(c.Operacao, 7);
}

void Original::GerarRegistroHeader400(int numeroRemessa, Remessa &r)
{
    Valores v = valoresDoHeader400(numeroRemessa, r);
    v.insert(QStringLiteral("codigo_empresa"), MontarCodigoEmpresa());
    r.adicionar(r.montar(QStringLiteral("header"), v, nullptr), QStringLiteral("header"));
}

void Original::GerarRegistroTransacao400(Titulo &t, Remessa &r)
{
    // The bank's code for a fixed fine is not known: written as a
    // percentage, 5,00 would be charged as 5 %.
    if (t.MultaValorFixo && t.PercentualMulta > 0)
        throw Error(QStringLiteral("O Banco Original não recebe multa em valor fixo (Multa em valor fixo do %1); "
                                   "informe a multa em percentual.")
                        .arg(t.identificacao()));
    static const QHash<QString, QString> especies{
        {QStringLiteral("DM"), QStringLiteral("01")}, {QStringLiteral("NP"), QStringLiteral("02")},
        {QStringLiteral("CH"), QStringLiteral("03")}, {QStringLiteral("LC"), QStringLiteral("04")},
        {QStringLiteral("RC"), QStringLiteral("05")}, {QStringLiteral("AP"), QStringLiteral("08")},
        {QStringLiteral("DS"), QStringLiteral("12")},
    };
    const Cedente &c = cedente();
    const Sacado &s = t.sacado;
    // Hundredths of a percent: 2,5 % becomes 250. Rounding comes before the cast because 1.15 *
    // 100 is a little under 115 in binary and a plain cast would give 114.
    const qint64 multa = t.PercentualMulta > 0 ? qint64(std::nearbyint(t.PercentualMulta * 100)) : 0;
    // The explicit number of days wins; the protest date is a fallback. Due on the 10th with
    // protest on the 15th gives 5. A protest date before the due date gives a negative number,
    // which the tests below treat as no protest.
    qint64 dias = t.DiasDeProtesto();
    if (dias == 0 && t.DataProtesto().isValid())
        dias = t.Vencimento().daysTo(t.DataProtesto());
    Valores v = valoresDoTitulo(t);
    inserirInscricaoDoCedente(v, c);
    // The first instruction and the protest days both test dias > 0, so they change together: 00
    // with the days, or 10 with 00. A document kind missing from the table goes as 99.
    v.insert({
        {QStringLiteral("codigo_empresa"), MontarCodigoEmpresa()},
        {QStringLiteral("seu_numero"), t.SeuNumero},
        {QStringLiteral("nosso_numero"), t.NossoNumero()},
        {QStringLiteral("digito"), CalcularDigitoVerificador(t)},
        {QStringLiteral("codigo_multa"), t.PercentualMulta > 0 ? QStringLiteral("2") : t.MultaValorFixo ? QStringLiteral("1") : QStringLiteral("0")},
        {QStringLiteral("valor_multa"), multa},
        {QStringLiteral("indicador_multa"), multa > 0 ? QStringLiteral("01") : QStringLiteral("00")},
        {QStringLiteral("codigo_emissao"), c.responEmissao == ResponEmissao::tbBancoEmite || c.responEmissao == ResponEmissao::tbBancoReemite
                                               ? QStringLiteral("1")
                                               : QStringLiteral("D")},
        {QStringLiteral("especie"), especies.value(t.EspecieDoc, QStringLiteral("99"))},
        {QStringLiteral("aceite"), t.Aceite == AceiteTitulo::atSim ? QStringLiteral("A") : QStringLiteral("N")},
        {QStringLiteral("instrucao1"), dias > 0 ? QStringLiteral("00") : QStringLiteral("10")},
        {QStringLiteral("valor_mora_juros"), t.ValorMoraJuros},
        {QStringLiteral("data_desconto"), t.DataDesconto},
        {QStringLiteral("dias_protesto"), dias > 0 ? diasDoCampo(dias, 2, QStringLiteral("dias de protesto (DiasDeProtesto)"), t) : QStringLiteral("00")},
        {QStringLiteral("sequencia"), r.proximaSequencia()},
    });
    inserirSacadoSemAcentos(v, s, t);
    r.adicionarDetalhe(r.montar(QStringLiteral("detalhe1"), v, &t), t);
    // Joining the lines first means that a list holding nothing but empty lines writes no message
    // record, just like an empty list.
    if (!t.Mensagem.join(QString()).isEmpty()) {
        // The accents are removed from a copy, so the title keeps its message as typed.
        QStringList linhas;
        for (const QString &linha : t.Mensagem)
            linhas.append(semAcentos(linha));
        acrescentarMensagem69(t, r, linhas, 0, 5);
    }
}

Votorantim::Votorantim(const Boleto &boleto, PerfilDoBanco perfil) : BankRules(boleto, std::move(perfil))
{
    // The bank reads its details as typed; the header is upper-cased here.
    perfilAjustavel().registrosEmMaiusculas = false;
}

QString Votorantim::MontarBaseDigitoNossoNumero(const Titulo &t) const
{
    // The digit is based on the whole own number, while the printed field and the free field take
    // its last nine digits.
    return t.NossoNumero();
}

Valores Votorantim::ValoresDoCampoLivre(const Titulo &t) const
{
    Valores v = BankRules::ValoresDoCampoLivre(t);
    // Own number 12345678901 gives 345678901. right() does not pad, so a shorter number enters the
    // map at its own length.
    v.insert(QStringLiteral("nosso_nove"), t.NossoNumero().right(9));
    return v;
}

QString Votorantim::MontarCampoNossoNumero(const Titulo &t) const
{
    // The same nine digits as in the free field, but padded: 1234 prints as 000001234.
    return zeros(t.NossoNumero().right(9), 9);
}

QString Votorantim::MontarCampoCodigoCedente(const Titulo &) const
{
    const Cedente &c = cedente();
    // The account is kept at the bank's ten positions and the printed code
    // has eight: only leading zeros give way, never a digit of the account.
    QString conta = c.Conta();
    // 0012345678 becomes 12345678, and 0000000123 stops at 00000123 because the loop ends at eight
    // positions. An account with ten significant digits keeps all ten.
    while (conta.size() > 8 && conta.startsWith(u'0'))
        conta.remove(0, 1);
    return zeros(c.Agencia().right(5), 5) + QStringLiteral(" / ") + conta.rightJustified(8, u'0')
           + zeros(c.ContaDigito, 1);
}

void Votorantim::GerarRegistroHeader400(int numeroRemessa, Remessa &r)
{
    r.adicionar(maiusculasAscii(r.montar(QStringLiteral("header"), valoresDoHeader400(numeroRemessa, r), nullptr)),
                QStringLiteral("header"));
}

void Votorantim::GerarRegistroTransacao400(Titulo &t, Remessa &r)
{
    const Cedente &c = cedente();
    const Sacado &s = t.sacado;
    // Trimmed once, as the choice below compares exact texts: "DS " with a trailing space would
    // otherwise go as 01, the code for whatever is neither DS nor CC.
    const QString especie = t.EspecieDoc.trimmed();
    Valores v = valoresDoTitulo(t);
    inserirInscricaoDoCedente(v, c);
    v.insert({
        {QStringLiteral("convenio"), c.Convenio.trimmed()},
        {QStringLiteral("nosso_numero"), t.NossoNumero()},
        {QStringLiteral("carteira"), t.Carteira().trimmed()},
        {QStringLiteral("agencia"), c.Agencia().right(5)},
        {QStringLiteral("especie"), especie == u"DS" ? QStringLiteral("08") : especie == u"CC" ? QStringLiteral("31") : QStringLiteral("01")},
        {QStringLiteral("aceite"), t.Aceite == AceiteTitulo::atSim ? QStringLiteral("A") : QStringLiteral("N")},
        {QStringLiteral("instrucao1"), t.Instrucao1.trimmed()},
        {QStringLiteral("instrucao2"), t.Instrucao2.trimmed()},
        {QStringLiteral("valor_mora_juros"), t.ValorMoraJuros},
        {QStringLiteral("data_desconto"), t.DataDesconto},
        {QStringLiteral("tipo_inscricao_sacado"), s.pessoa == Pessoa::pFisica     ? QStringLiteral("01")
                                                  : s.pessoa == Pessoa::pJuridica ? QStringLiteral("02")
                                                                                  : QStringLiteral("03")},
        {QStringLiteral("nome_avalista"), s.Avalista.NomeAvalista},
        {QStringLiteral("dias_protesto"), diasDoCampo(t.DiasDeProtesto(), 2, QStringLiteral("dias de protesto (DiasDeProtesto)"), t)},
        {QStringLiteral("sequencia"), r.proximaSequencia()},
    });
    // As typed, but a CEP with its hyphen would lose its last digit.
    inserirSacado(v, s, s.Logradouro.trimmed() + u' ' + s.Numero.trimmed(), cepDoRegistro(s.CEP, t));
    // One detail is the whole title here, with no message record after it, so a title uses one
    // sequence number.
    r.adicionarDetalhe(r.montar(QStringLiteral("detalhe1"), v, &t), t);
}

} // namespace vx::boleto
