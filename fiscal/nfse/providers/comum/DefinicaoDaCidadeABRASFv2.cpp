/*
 * Turns the city's settings into the INI text of a provider definition. The general lines come
 * first, then the signing flags and the RPS elements, then one section per message taken from a
 * fixed table. The sections are filtered by the requested names and by the services the city
 * offers.
 */
#include "fiscal/nfse/providers/comum/DefinicaoDaCidadeABRASFv2.h"

namespace vx::nfse {

using namespace Qt::StringLiterals;

// Builds the text anew from the fields on each call and changes none of them. Values are joined in
// unescaped, so a line break inside one would start a new INI line.
QString DefinicaoDaCidadeABRASFv2::Texto() const
{
    const auto flag = [](bool v) { return v ? u"1"_s : u"0"_s; };
    // Validation needs both the folder and the file. With either one empty, "Validar" is 0 and
    // each message section gets "***" as its schema.
    const bool validar = !PastaSchemas.isEmpty() && !Schema.isEmpty();
    QString t = u"[Geral]\nIdentificador=Id\nVersaoDados="_s + Versao + u"\nTransporte=soap11\nValidar="_s + flag(validar)
                + u'\n';
    if (!PastaSchemas.isEmpty())
        t += u"PastaSchemas="_s + PastaSchemas + u'\n';
    // In the default header the version attribute is filled in here, while %VersaoDados% stays in
    // the text as a placeholder. A header given by the city replaces it whole.
    t += u"Cabecalho="_s
         + (Cabecalho.isEmpty() ? u"<cabecalho xmlns=\"http://www.abrasf.org.br/nfse.xsd\" versao=\""_s + Versao
                                      + u"\"><versaoDados>%VersaoDados%</versaoDados></cabecalho>"_s
                                : Cabecalho)
         + u"\nServicos="_s + Servicos + u"\nConsultaSitLote=0\n"_s + GeralExtra;
    // Extra lines without a final line break would otherwise run into "[Assinar]", and that
    // section would be lost.
    if (!t.endsWith(u'\n'))
        t += u'\n';
    t += u"[Assinar]\nIncluirURI=1\nRps="_s + flag(AssinarRps) + u"\nRpsGerarNFSe="_s + flag(AssinarRpsUnitario) + u"\nRpsSubstituirNFSe="_s
         + flag(AssinarRpsSubstituicao) + u"\n[XmlRps]\nxmlns="_s + NameSpace
         + u"\nDocElemento="_s + DocElementoRps + u"\nInfElemento="_s + InfElementoRps + u'\n';
    struct Secao
    {
        QString nome, doc, inf, operacao;
        bool assinar;
    };
    // The table's order is the order of the sections in the text. "GerarNFSe" is never signed as a
    // message; its RPS follows the "RpsGerarNFSe" flag above. The substitution names its inner
    // element only when it is signed.
    const Secao secoes[] = {
        {u"RecepcionarSincrono"_s, u"EnviarLoteRpsSincronoEnvio"_s, u"LoteRps"_s, u"RecepcionarLoteRpsSincrono"_s,
         AssinarLote},
        {u"Recepcionar"_s, u"EnviarLoteRpsEnvio"_s, u"LoteRps"_s, u"RecepcionarLoteRps"_s, AssinarLote},
        {u"GerarNFSe"_s, u"GerarNfseEnvio"_s, {}, u"GerarNfse"_s, false},
        {u"ConsultarNFSeRps"_s, u"ConsultarNfseRpsEnvio"_s, {}, u"ConsultarNfsePorRps"_s, AssinarConsultaRps},
        {u"CancelarNFSe"_s, u"Pedido"_s, u"InfPedidoCancelamento"_s, u"CancelarNfse"_s, AssinarCancelamento},
        {u"SubstituirNFSe"_s, u"SubstituirNfseEnvio"_s, AssinarSubstituicao ? u"SubstituicaoNfse"_s : QString(),
         u"SubstituirNfse"_s, AssinarSubstituicao},
        // Only for the systems that offer these queries.
        {u"ConsultarLote"_s, u"ConsultarLoteRpsEnvio"_s, {}, u"ConsultarLoteRps"_s, AssinarConsultas},
        {u"ConsultarNFSePorFaixa"_s, u"ConsultarNfseFaixaEnvio"_s, {}, u"ConsultarNfsePorFaixa"_s, AssinarConsultas},
        {u"ConsultarNFSeServicoPrestado"_s, u"ConsultarNfseServicoPrestadoEnvio"_s, {}, u"ConsultarNfseServicoPrestado"_s,
         AssinarConsultas},
        {u"ConsultarNFSeServicoTomado"_s, u"ConsultarNfseServicoTomadoEnvio"_s, {}, u"ConsultarNfseServicoTomado"_s,
         AssinarConsultas},
    };
    // The service of each optional section, by its name in "Servicos".
    static const QHash<QString, QString> servicoDaSecao{{u"ConsultarLote"_s, u"ConsultarLote"_s},
                                                        {u"ConsultarNFSePorFaixa"_s, u"ConsultarFaixaNfse"_s},
                                                        {u"ConsultarNFSeServicoPrestado"_s, u"ConsultarServicoPrestado"_s},
                                                        {u"ConsultarNFSeServicoTomado"_s, u"ConsultarServicoTomado"_s}};
    // Trimmed because the match below is exact: in "CancelarNfse, ConsultarLote" the second name
    // would otherwise keep its leading space and not be found.
    const QStringList oferecidos = [this] {
        QStringList l;
        for (const QString &p : Servicos.split(u','))
            l << p.trimmed();
        return l;
    }();
    for (const Secao &s : secoes) {
        // Being listed in Secoes is not enough for an optional query, which must also pass the
        // service test below.
        if (!Secoes.isEmpty() && !Secoes.contains(s.nome))
            continue;
        const auto opcional = servicoDaSecao.constFind(s.nome);
        // Sections outside the map are written whatever "Servicos" says. "ConsultarNFSePorFaixa"
        // needs "ConsultarFaixaNfse" among the services, while "ConsultarLote" is also let through
        // by the ConsultaDeLote flag.
        if (opcional != servicoDaSecao.cend() && !oferecidos.contains(*opcional)
            && !(s.nome == u"ConsultarLote"_s && ConsultaDeLote))
            continue;
        t += u'[' + s.nome + u"]\nxmlns="_s + NameSpace + u"\nDocElemento="_s + s.doc + u'\n';
        if (!s.inf.isEmpty())
            t += u"InfElemento="_s + s.inf + u'\n';
        // The operation is looked up by section name, so an entry for "CancelarNFSe" replaces
        // "CancelarNfse" there and the other sections keep the table's names.
        t += u"Assinar="_s + flag(s.assinar) + u"\nSchema="_s + (validar ? Schema : u"***"_s) + u"\nOperacao="_s
             + Operacoes.value(s.nome, s.operacao) + u'\n';
    }
    return t;
}

} // namespace vx::nfse
