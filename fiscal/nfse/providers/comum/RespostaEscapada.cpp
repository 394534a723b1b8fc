#include "fiscal/nfse/providers/comum/RespostaEscapada.h"

#include "fiscal/nfse/core/ArquivosNFSe.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/LimpezaDoRetorno.h"
#include "fiscal/nfse/core/ProvedorNFSe.h"
#include "fiscal/nfse/providers/comum/TransporteSoapDaCidade.h"

#include <QHash>

namespace vx::nfse {

using namespace Qt::StringLiterals;

QString LerRespostaEscapada(const QString &corpo, const QStringList &caminho, const QString &resposta,
                            const QString &quebra)
{
    const QString t = RemoverDeclaracaoXml(
        EscaparEComerciaisSoltos(DecodificarAcentosNomeados(TransporteSoapDaCidade::ConteudoPeloCaminho(corpo, caminho))).trimmed())
        .trimmed();
    if (!t.contains(u'<' + resposta) && !t.contains(u':' + resposta))
        throw EVIVoNFSeException(u"Resposta sem o elemento %1 (%2/%1)."_s.arg(resposta, caminho.join(u'/')));
    const QStringList limpeza{u"RemoverEspacosEntreTags"_s, u"NormalizarQuebrasDeLinha"_s};
    if (quebra.isEmpty())
        return AplicarLimpeza(limpeza, t);
    // The mark as it stands in a text of the answer's markup; the pieces
    // between marks are normalised apart and joined by a CR LF that the
    // parser gives back as such.
    const QString marca = QString(quebra).replace(u'&', u"&amp;"_s).replace(u'<', u"&lt;"_s).replace(u'>', u"&gt;"_s);
    QStringList partes = t.split(marca);
    for (QString &parte : partes)
        parte = AplicarLimpeza(limpeza, parte);
    return partes.join(u"&#13;&#10;"_s);
}

QString RespostaAbrasfDaOperacao(const QString &operacao)
{
    static const QHash<QString, QString> respostas{
        {u"RecepcionarLoteRps"_s, u"EnviarLoteRpsResposta"_s},
        {u"RecepcionarLoteRpsSincrono"_s, u"EnviarLoteRpsSincronoResposta"_s},
        {u"GerarNfse"_s, u"GerarNfseResposta"_s},
        {u"ConsultarLoteRps"_s, u"ConsultarLoteRpsResposta"_s},
        {u"ConsultarNfsePorFaixa"_s, u"ConsultarNfseFaixaResposta"_s},
        {u"ConsultarNfsePorRps"_s, u"ConsultarNfseRpsResposta"_s},
        {u"ConsultarNfseServicoPrestado"_s, u"ConsultarNfseServicoPrestadoResposta"_s},
        {u"ConsultarNfseServicoTomado"_s, u"ConsultarNfseServicoTomadoResposta"_s},
        {u"CancelarNfse"_s, u"CancelarNfseResposta"_s},
        {u"SubstituirNfse"_s, u"SubstituirNfseResposta"_s},
    };
    const auto it = respostas.constFind(operacao);
    if (it == respostas.cend())
        throw EVIVoNFSeException(u"Serviço %1 não implementado para este provedor."_s.arg(operacao));
    return *it;
}

} // namespace vx::nfse
