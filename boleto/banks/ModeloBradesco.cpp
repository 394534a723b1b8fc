/*
 * Holds what the banks on Bradesco's model share: the order of a title's CNAB 400 records, the
 * check on the account digit, and the translation of species and instructions into codes.
 * GerarRegistroTransacao400 drives the first two, while the translations are protected helpers for
 * derived classes.
 */
#include "boleto/banks/ModeloBradesco.h"

#include "boleto/engine/Boleto.h"
#include "boleto/engine/Remessa.h"
#include "core/util/Error.h"

namespace vx::boleto {

void MembroDoModeloBradesco::GerarRegistroTransacao400(Titulo &t, Remessa &r)
{
    // Runs before anything is added, so a title that fails it leaves no record of its own in r.
    exigirDigitoDaConta(t);
    r.adicionarDetalhe(MontarRegistroTipo1CNAB400(t, r), t);
    // The line count is read after the detail has been added. An empty result means the title gets
    // no message record.
    const QString mensagens = MontaInstrucoesCNAB400(t, int(r.linhas().size()), r);
    if (!mensagens.isEmpty())
        r.adicionarDetalhe(mensagens, t);
}

void MembroDoModeloBradesco::exigirDigitoDaConta(const Titulo &t) const
{
    if (cedente().ContaDigito.trimmed().size() != 1)
        throw Error(QStringLiteral("O %1 não pode ir para a remessa: o dígito da conta do beneficiário (ContaDigito) "
                                   "deve ter um caractere, e tem \"%2\". Nenhum arquivo foi gravado.")
                        .arg(t.identificacao(), cedente().ContaDigito));
}

// Matching is case-sensitive: "DM" gives "01", while "dm" comes back unchanged, as does a code
// typed directly, such as "05".
QString MembroDoModeloBradesco::especieDasCooperativas(const QString &especie)
{
    static const QHash<QString, QString> codigos{
        {QStringLiteral("DM"), QStringLiteral("01")},  {QStringLiteral("NP"), QStringLiteral("02")},
        {QStringLiteral("NS"), QStringLiteral("03")},  {QStringLiteral("CS"), QStringLiteral("04")},
        {QStringLiteral("REC"), QStringLiteral("05")}, {QStringLiteral("LC"), QStringLiteral("10")},
        {QStringLiteral("ND"), QStringLiteral("11")},  {QStringLiteral("DS"), QStringLiteral("12")},
        {QStringLiteral("Outros"), QStringLiteral("99")},
    };
    return codigos.value(especie.trimmed(), especie.trimmed());
}

// "REC" and "LC" have no entry here and come back as typed.
QString MembroDoModeloBradesco::especieDosCorrespondentes(const QString &especie)
{
    static const QHash<QString, QString> codigos{
        {QStringLiteral("DM"), QStringLiteral("01")}, {QStringLiteral("NP"), QStringLiteral("02")},
        {QStringLiteral("NS"), QStringLiteral("03")}, {QStringLiteral("CS"), QStringLiteral("04")},
        {QStringLiteral("ND"), QStringLiteral("11")}, {QStringLiteral("DS"), QStringLiteral("12")},
        {QStringLiteral("OU"), QStringLiteral("99")},
    };
    return codigos.value(especie.trimmed(), especie.trimmed());
}

QString MembroDoModeloBradesco::instrucaoDoModelo(const Titulo &t) const
{
    // Protest is tested first, so it wins over movement "31". The date must be later than the due
    // date: due on 10 March with protest on 15 March gives "0605".
    if (t.DataProtesto().isValid() && t.DataProtesto() > t.Vencimento()) {
        const qint64 dias = t.Vencimento().daysTo(t.DataProtesto());
        // The days have two positions, so 100 or more stops the title instead of widening the
        // field.
        if (dias > 99)
            throw Error(QStringLiteral("O %1 pede protesto %2 dias após o vencimento; a remessa deste banco aceita até "
                                       "99 dias. Nenhum arquivo foi gravado.")
                            .arg(t.identificacao())
                            .arg(dias));
        return QStringLiteral("06") + QString::number(dias).rightJustified(2, u'0');
    }
    if (TipoOcorrenciaToCodRemessa(t.OcorrenciaOriginal.Tipo) == u"31")
        return QStringLiteral("9999");
    return Texto::zeros(t.Instrucao1.trimmed(), 2) + Texto::zeros(t.Instrucao2.trimmed(), 2);
}

} // namespace vx::boleto
