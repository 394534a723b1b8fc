/*
 * Adapts the Bradesco model to a bank whose CNAB 400 records depend on LayoutVersaoArquivo. That
 * setting picks the detail table, the species codes and the extra record that may follow the
 * messages, so changing it affects all three together. A title adds its detail, then a message
 * record if there is one, then at most one of the protest and guarantor records, since these
 * belong to different versions.
 */
#include "boleto/banks/MoneyPlus.h"

#include "boleto/banks/Comuns.h"
#include "boleto/engine/Boleto.h"
#include "boleto/engine/Remessa.h"

namespace vx::boleto {

QString MoneyPlus::RegistroDoDetalhe400() const
{
    // Version 3 has no detail table of its own: it shares "detalhe1" with the other versions and
    // differs by its protest record.
    return perfil().LayoutVersaoArquivo == 2 ? QStringLiteral("detalhe1v2") : QStringLiteral("detalhe1");
}

QString MoneyPlus::DefineEspecieDoc(const Titulo &t) const
{
    // The layout is tested before the version, so LayoutVersaoArquivo has no effect on the species
    // of a CNAB 240 file.
    if (componente().layoutRemessa == LayoutRemessa::c240)
        return BankRules::DefineEspecieDoc(t); // the FEBRABAN codes, "99" for the rest
    const QString especie = t.EspecieDoc.trimmed().toUpper();
    if (perfil().LayoutVersaoArquivo == 2) {
        static const QHash<QString, QString> versao2{
            {QStringLiteral("DM"), QStringLiteral("01")},  {QStringLiteral("NP"), QStringLiteral("02")},
            {QStringLiteral("NS"), QStringLiteral("03")},  {QStringLiteral("CS"), QStringLiteral("04")},
            {QStringLiteral("REC"), QStringLiteral("05")}, {QStringLiteral("LC"), QStringLiteral("10")},
            {QStringLiteral("ND"), QStringLiteral("11")},  {QStringLiteral("DS"), QStringLiteral("12")},
            {QStringLiteral("BDP"), QStringLiteral("32")}, {QStringLiteral("OU"), QStringLiteral("99")},
        };
        // The lookup uses the upper-case text, but the fallback returns the species as typed: "dm"
        // gives "01", and an unlisted "xy" stays "xy".
        return versao2.value(especie, t.EspecieDoc.trimmed());
    }
    // The FEBRABAN list up to "PC" 22, then the bank's own codes.
    const QString febraban = especieFebraban(especie, 22);
    // Here "99" means that the FEBRABAN list had no match, not a final answer. "OU" still ends as
    // "99" through the table below, whereas an unknown species does not.
    if (febraban != u"99")
        return febraban;
    static const QHash<QString, QString> codigos{
        {QStringLiteral("PF"), QStringLiteral("23")},  {QStringLiteral("DD"), QStringLiteral("24")},
        {QStringLiteral("CPR"), QStringLiteral("25")}, {QStringLiteral("WT"), QStringLiteral("26")},
        {QStringLiteral("DAE"), QStringLiteral("27")}, {QStringLiteral("DAM"), QStringLiteral("28")},
        {QStringLiteral("DAU"), QStringLiteral("29")}, {QStringLiteral("EC"), QStringLiteral("30")},
        {QStringLiteral("CC"), QStringLiteral("31")},  {QStringLiteral("BP"), QStringLiteral("32")},
        {QStringLiteral("OU"), QStringLiteral("99")},
    };
    return codigos.value(especie); // no code: the field stays blank
}

QString MoneyPlus::MontarCampoCodigoCedente(const Titulo &) const
{
    const Cedente &c = cedente();
    bool ok = false;
    // Going through a number drops leading zeros: account "0012345" with digit "6" and agency
    // "1234" prints as "1234 / 12345-6". An empty or non-numeric account fails the conversion and
    // prints as 0.
    const qint64 conta = c.Conta().toLongLong(&ok);
    return c.Agencia().right(4) + QStringLiteral(" / ") + QString::number(ok ? conta : 0) + u'-' + c.ContaDigito;
}

QString MoneyPlus::MontaInstrucoesCNAB400(Titulo &t, int numeroRegistro, Remessa &r)
{
    // The default message record, not Bradesco's.
    return BankRules::MontaInstrucoesCNAB400(t, numeroRegistro, r);
}

void MoneyPlus::GerarRegistroTransacao400(Titulo &t, Remessa &r)
{
    r.adicionarDetalhe(MontarRegistroTipo1CNAB400(t, r), t);
    // Called after the detail is added, because the line count passed on is read at this moment.
    const QString mensagens = MontaInstrucoesCNAB400(t, int(r.linhas().size()), r);
    if (!mensagens.isEmpty())
        r.adicionarDetalhe(mensagens, t);
    const Sacado &s = t.sacado;
    const int versao = perfil().LayoutVersaoArquivo;
    // A protest date equal to the due date adds no record. The sequence number is requested inside
    // the branch, so a title without this record does not ask for one.
    if (versao == 3 && t.DataProtesto().isValid() && t.DataProtesto() > t.Vencimento()) {
        Valores v{
            {QStringLiteral("numero_sacado"), s.Numero},     {QStringLiteral("bairro_sacado"), s.Bairro},
            {QStringLiteral("uf_sacado"), s.UF},             {QStringLiteral("cidade_sacado"), s.Cidade},
            {QStringLiteral("sequencia"), r.proximaSequencia()},
        };
        // Keys run from 1 and the list from 0. value() returns an empty text past the end, so with
        // two messages "mensagem3" and "mensagem4" are empty.
        for (int i = 1; i <= 4; ++i)
            v.insert(QStringLiteral("mensagem%1").arg(i), t.Mensagem.value(i - 1));
        r.adicionarDetalhe(r.montar(QStringLiteral("protesto"), v, &t), t);
    }
    const SacadoAvalista &a = s.Avalista;
    if (versao == 2 && !a.NomeAvalista.isEmpty()) {
        const Cedente &c = cedente();
        // Number and digit come apart from one call because the guarantor record has a separate
        // field for each.
        const NossoNumeroRemessa nn = DefineNossoNumeroDigitoRemessa(t);
        const Valores v{
            {QStringLiteral("endereco_avalista"), a.Logradouro},
            {QStringLiteral("cep_avalista"), Texto::digitos(a.CEP)},
            {QStringLiteral("cidade_avalista"), a.Cidade},
            {QStringLiteral("uf_avalista"), a.UF},
            {QStringLiteral("carteira"), t.Carteira()},
            {QStringLiteral("agencia"), Texto::digitos(c.Agencia())},
            {QStringLiteral("conta"), c.Conta()},
            {QStringLiteral("digito_conta"), c.ContaDigito},
            {QStringLiteral("nosso_numero"), nn.numero},
            {QStringLiteral("nosso_numero_digito"), nn.digito},
            {QStringLiteral("sequencia"), r.proximaSequencia()},
        };
        r.adicionarDetalhe(r.montar(QStringLiteral("avalista"), v, &t), t);
    }
}

} // namespace vx::boleto
