/*
 * Writes the CNAB 400 details of a bank that collects either by itself or through a correspondent,
 * along with the free field and printed own number. Pine::GerarRegistroTransacao400 holds the
 * whole sequence of detail, message, guarantor and notes, and asks virtual methods for the own
 * number block, the issuer code and whether a correspondent is involved. PineBradesco replaces
 * those answers and inherits the sequence, so a change there affects both. Who issues the boleto
 * decides the number block and the issuer code together.
 */
#include "boleto/banks/Pine.h"

#include "boleto/banks/Comuns.h"
#include "boleto/engine/Boleto.h"
#include "boleto/engine/Remessa.h"

#include <cmath>

namespace vx::boleto {

using namespace Texto;

namespace {

QString diasAte(const QDate &data, const QDate &vencimento, const QString &campo, const Titulo &t)
{
    // A missing date is written as 00 instead of being counted from the due date.
    return data.isValid() ? diasDoCampo(std::abs(vencimento.daysTo(data)), 2, campo, t) : QStringLiteral("00");
}

} // namespace

Valores Pine::ValoresDoCampoLivre(const Titulo &t) const
{
    Valores v = BankRules::ValoresDoCampoLivre(t);
    v.insert(QStringLiteral("agencia"), digitos(cedente().Agencia()));
    // right(7) keeps the end of operation and account: 0012345678 gives 2345678.
    v.insert(QStringLiteral("operacao"), cedente().Operacao.trimmed().right(7));
    v.insert(QStringLiteral("conta"), cedente().Conta().trimmed().right(7));
    return v;
}

QString Pine::MontarCampoNossoNumero(const Titulo &t) const
{
    return t.NossoNumero() + u'-' + CalcularDigitoVerificador(t);
}

QString Pine::MontarNossoNumeroRemessa400(const Titulo &t) const
{
    // If the client issues the boleto, its own number and digit go to the bank; otherwise the
    // eleven positions are zeros. With sixteen blanks this fills the 27 positions, which relies on
    // an own number of ten digits.
    const QString numero = cedente().responEmissao == ResponEmissao::tbCliEmite
                               ? t.NossoNumero() + CalcularDigitoVerificador(t)
                               : QString(11, u'0');
    return numero + QString(16, u' ');
}

QString Pine::DefineCodigoEmissao400(const Titulo &) const
{
    // Must follow the same test as the number block: D goes with a number filled in, 1 with zeros.
    return cedente().responEmissao == ResponEmissao::tbCliEmite ? QStringLiteral("D") : QStringLiteral("1");
}

void Pine::GerarRegistroTransacao400(Titulo &t, Remessa &r)
{
    const Cedente &c = cedente();
    const Sacado &s = t.sacado;
    const SacadoAvalista &a = s.Avalista;

    // These are the values for a title without a fine; the block below replaces all three
    // together.
    QString codigoMulta = QStringLiteral("0"), valorMulta = QString(13, u'0'), diasMulta = QStringLiteral("00");
    if (t.PercentualMulta > 0) {
        const bool fixa = t.codigoMulta == CodigoMulta::cmValorFixo;
        codigoMulta = fixa ? QStringLiteral("1") : QStringLiteral("2");
        // The scale depends on the code: a fixed fine of 5,00 goes in cents as 500, while 2 % goes
        // with four decimals as 20000.
        valorMulta = QString::number(qint64(std::nearbyint(t.PercentualMulta * (fixa ? 100 : 10000))));
        diasMulta = diasAte(t.DataMulta, t.Vencimento(), QStringLiteral("dias da multa (DataMulta)"), t);
    }
    // Either instruction may carry 94. The detail has one field for the first message line or the
    // guarantor's name, and 94 gives it to the message.
    const bool mensagemNoDetalhe = t.Instrucao1.trimmed() == u"94" || t.Instrucao2.trimmed() == u"94";
    Valores v = valoresDoTitulo(t);
    inserirInscricaoDoCedente(v, c);
    v.insert({
        {QStringLiteral("codigo_cedente"), c.CodigoCedente},
        {QStringLiteral("nosso_numero_remessa"), MontarNossoNumeroRemessa400(t)},
        {QStringLiteral("codigo_multa"), codigoMulta},
        {QStringLiteral("valor_multa"), valorMulta},
        {QStringLiteral("dias_multa"), diasMulta},
        {QStringLiteral("codigo_emissao"), DefineCodigoEmissao400(t)},
        {QStringLiteral("referencia"), t.SeuNumero.isEmpty() ? t.NumeroDocumento : t.SeuNumero},
        {QStringLiteral("banco"), QString::number(Numero())},
        {QStringLiteral("especie"), especieDaLista(QStringLiteral("DM=01 NP=02 CH=03 LC=04 RE=05 AS=08 DS=12 CD=31 OU=99"), t)},
        {QStringLiteral("aceite"), t.Aceite == AceiteTitulo::atSim ? QStringLiteral("A") : QStringLiteral("N")},
        {QStringLiteral("instrucao1"), t.Instrucao1.trimmed()},
        {QStringLiteral("instrucao2"), t.Instrucao2.trimmed()},
        {QStringLiteral("valor_mora_juros"), t.ValorMoraJuros},
        {QStringLiteral("data_desconto"), t.ValorDesconto > Currency() && t.DataDesconto.isValid() ? t.DataDesconto : QDate()},
        {QStringLiteral("tipo_inscricao_sacado"), s.pessoa == Pessoa::pFisica ? QStringLiteral("01") : QStringLiteral("02")},
        {QStringLiteral("mensagem_ou_avalista"), mensagemNoDetalhe ? t.Mensagem.value(0) : a.NomeAvalista},
        {QStringLiteral("dias_protesto"), diasAte(t.DataProtesto(), t.Vencimento(), QStringLiteral("dias de protesto (DataProtesto)"), t)},
        {QStringLiteral("sequencia"), r.proximaSequencia()},
    });
    inserirSacado(v, s, cepDoRegistro(s.CEP, t));
    // Set after inserirSacado so that the checked two-character state is the value that stands.
    v.insert(QStringLiteral("uf_sacado"), doisCaracteres(s.UF, QStringLiteral("UF do pagador (UF)"), t));
    r.adicionarDetalhe(r.montar(QStringLiteral("detalhe1"), v, &t), t);

    // The first line went into the detail when instruction 94 asks for it.
    const int primeira = mensagemNoDetalhe ? 1 : 0;
    acrescentarMensagem69(t, r, t.Mensagem, primeira, 5 - primeira);
    // A name of blanks counts as no guarantor. The record comes after the detail it belongs to.
    if (!correspondente() && !a.NomeAvalista.trimmed().isEmpty())
        acrescentarAvalista400(t, r, a.pessoa == Pessoa::pFisica ? QStringLiteral("01") : QStringLiteral("02"), false);
    acrescentarNotas400(t, r);
}

QString PineBradesco::MontarCampoNossoNumero(const Titulo &t) const
{
    return t.Carteira() + u'/' + t.NossoNumero() + u'-' + CalcularDigitoVerificador(t);
}

QString PineBradesco::MontarCampoCodigoCedente(const Titulo &t) const
{
    return BankRules::MontarCampoCodigoCedente(t);
}

QString PineBradesco::MontarNossoNumeroRemessa400(const Titulo &t) const
{
    // Number and digit are padded to thirteen: eleven digits plus the check digit get one zero in
    // front. With eleven zeros before and three blanks after, the block has the same 27 positions
    // as in the base class, so the fields behind it stay in place.
    const QString numero = cedente().responEmissao == ResponEmissao::tbCliEmite
                               ? zeros(t.NossoNumero() + CalcularDigitoVerificador(t), 13)
                               : QString(13, u'0');
    return QString(11, u'0') + numero + QString(3, u' ');
}

QString PineBradesco::DefineCodigoEmissao400(const Titulo &) const
{
    // Same test as the number block above, with this correspondent's codes: 4 when the client
    // issues, 7 otherwise.
    return cedente().responEmissao == ResponEmissao::tbCliEmite ? QStringLiteral("4") : QStringLiteral("7");
}

} // namespace vx::boleto
