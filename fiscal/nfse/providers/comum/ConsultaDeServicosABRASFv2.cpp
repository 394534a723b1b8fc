/*
 * Builds the inner XML of the ABRASF 2.0x service queries as plain strings. The period is checked
 * first, then the provider is asked for, and the optional parties come last. Failures travel as a
 * false result, and the output text is assigned only once the checks before it have passed.
 */
#include "fiscal/nfse/providers/comum/ConsultaDeServicosABRASFv2.h"

#include "fiscal/nfse/core/ProvedorNFSe.h"
#include "fiscal/nfse/core/TabelaDeCampos.h"

namespace vx::nfse {

using namespace Qt::StringLiterals;

namespace {

// Only the value is escaped; the name is written as it stands, so it must be a valid element name.
QString el(const QString &nome, const QString &valor) { return u'<' + nome + u'>' + EscaparValor(valor) + u"</"_s + nome + u'>'; }

} // namespace

// The group name goes raw into both tags. A party without a tax id gives an empty text, so callers
// can append the result unconditionally.
QString ParteDaConsultaABRASFv2(const QString &grupo, const QString &cnpj, const QString &im)
{
    const QString doc = TVIVoNFSeXProvider::GetCpfCnpj(cnpj);
    if (doc.isEmpty())
        return {};
    return u'<' + grupo + u"><CpfCnpj>"_s + doc + u"</CpfCnpj>"_s + TVIVoNFSeXProvider::GetInscMunic(im) + u"</"_s + grupo + u'>';
}

bool PeriodoDaConsultaABRASFv2(TNFSeConsultaNFSeResponse &r, QString &saida)
{
    const TInfConsultaNFSe &i = r.InfConsultaNFSe;
    const bool inicio = i.DataInicial.isValid(), fim = i.DataFinal.isValid();
    // One date alone would ask the city for a period the user never gave.
    if (inicio != fim) {
        // The error names the missing end: a start date alone gives X116, an end date alone gives
        // X115.
        r.Erro(inicio ? u"X116"_s : u"X115"_s, inicio ? u"Data Final não informada."_s : u"Data Inicial não informada."_s);
        return false;
    }
    const QString numero = i.NumeroIniNFSe.trimmed();
    // Both dates are present or both absent by now, so testing the start covers the pair.
    if (!inicio && numero.isEmpty()) {
        r.Erro(u"X115"_s, u"Data Inicial não informada: informe o período ou o número da NFS-e."_s);
        return false;
    }
    // A number does not exclude the period: with both given, "NumeroNfse" is written first and the
    // dates follow.
    saida = numero.isEmpty() ? QString() : el(u"NumeroNfse"_s, numero);
    if (inicio) {
        // Any period type other than tpCompetencia is asked for by issue date.
        const QString grupo = i.tpPeriodo == TtpPeriodo::tpCompetencia ? u"PeriodoCompetencia"_s : u"PeriodoEmissao"_s;
        saida += u'<' + grupo + u'>' + el(u"DataInicial"_s, i.DataInicial.toString(u"yyyy-MM-dd"_s)) +
                 el(u"DataFinal"_s, i.DataFinal.toString(u"yyyy-MM-dd"_s)) + u"</"_s + grupo + u'>';
    }
    return true;
}

bool ConteudoDaConsultaDePrestadosABRASFv2(TNFSeConsultaNFSeResponse &r, const std::function<QString()> &prestador,
                                           QString &saida)
{
    QString periodo;
    if (!PeriodoDaConsultaABRASFv2(r, periodo))
        return false;
    // Called only once the period has passed, so an error it records never joins a period error.
    // An empty result stops here with no error added, which leaves the recording to the callback.
    const QString p = prestador();
    if (p.isEmpty())
        return false;
    const TInfConsultaNFSe &i = r.InfConsultaNFSe;
    saida = u"<Prestador>"_s + p + u"</Prestador>"_s + periodo + ParteDaConsultaABRASFv2(u"Tomador"_s, i.CNPJTomador, i.IMTomador)
            + ParteDaConsultaABRASFv2(u"Intermediario"_s, i.CNPJInter, i.IMInter);
    return true;
}

} // namespace vx::nfse
