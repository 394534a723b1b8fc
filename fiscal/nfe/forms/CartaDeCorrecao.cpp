#include "fiscal/nfe/forms/CartaDeCorrecao.h"

#include "core/util/Error.h"
#include "core/util/TextFold.h"
#include "core/util/VendrixHome.h"
#include "fiscal/dfe/events/EventoDFe.h"
#include "fiscal/nfe/component/VIVoNFe.h"
#include "fiscal/nfe/component/EventoDoEmitente.h"
#include "fiscal/nfe/forms/EventoImpresso.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace vx::nfe {

using namespace Qt::StringLiterals;

std::optional<QString> VerificarCarta(const CartaDeCorrecao &c)
{
    const QString k = vx::TextFold::digitsOnly(c.chave);
    if (k.size() != 44 || k != c.chave.trimmed())
        return u"Favor informar uma chave de acesso válida com 44 dígitos."_s;
    const qsizetype n = c.correcao.trimmed().size();
    if (n < 15)
        return u"A correção deve ter no mínimo 15 caracteres."_s;
    if (n > 1000)
        return u"A correção deve ter no máximo 1.000 caracteres."_s;
    if (c.sequencia < 1 || c.sequencia > 20)
        return u"O número sequencial da carta de correção deve estar entre 1 e 20."_s;
    return std::nullopt;
}

QString ArquivoDaRespostaDaCarta(const QString &pasta, const QString &chave)
{
    // An NF-e's answer goes among its sent files; an NFC-e's lies in the
    // NFC-e folder itself.
    const QString k = chave.trimmed();
    const bool nfce = k.mid(20, 2) == u"65";
    const QString base = vx::VendrixHome::folder(pasta, nfce ? u"NFC"_s : u"NFE"_s);
    return nfce ? base + u"/retCarta-"_s + k + u".xml"_s : base + u"/enviados/NFEretCarta"_s + k + u".xml"_s;
}

RespostaDaCarta EnviarCarta(TVIVoNFe &componente, const CartaDeCorrecao &carta, const QString &pasta,
                            const vx::Clock &relogio)
{
    if (const auto falha = VerificarCarta(carta))
        throw vx::Error(*falha);
    const QString chave = carta.chave.trimmed();
    const RespostaDoEvento ev = EnviarEventoDoEmitente(componente, chave, TVIVoTipoEvento::teCCe, carta.sequencia,
                                                       relogio, [&](vx::dfe::TDetEvento &d) {
                                                           d.xCorrecao = carta.correcao.trimmed();
                                                       });
    RespostaDaCarta r;
    r.cStat = ev.cStat;
    r.xMotivo = ev.xMotivo;
    r.nProt = ev.nProt;
    if (r.cStat != 135 && r.cStat != 136)
        throw vx::Error(u"Ocorreram erros ao tentar enviar a Carta de Correção:\r\nLote: %1\r\nAmbiente: %2\r\nOrgao: %3"
                        "\r\n\r\nStatus: %4\r\nMotivo: %5"_s.arg(ev.idLote)
                            .arg(ev.tpAmb == TVIVoTipoAmbiente::taProducao ? 1 : 2)
                            .arg(ev.cOrgao)
                            .arg(r.cStat)
                            .arg(r.xMotivo));
    r.arquivoResposta = ArquivoDaRespostaDaCarta(pasta, chave);
    const QString enviados = QFileInfo(r.arquivoResposta).absolutePath() + u'/';
    QDir().mkpath(enviados);
    QSaveFile f(r.arquivoResposta);
    if (!f.open(QIODevice::WriteOnly) || f.write(ev.retorno.toUtf8()) < 0 || !f.commit())
        throw vx::Error(u"Não foi possível gravar o arquivo %1: %2"_s.arg(r.arquivoResposta, f.errorString()));
    // The printed event, from the registered batch.
    r.arquivoPdf = GravarEventoEmPdf(componente, enviados, relogio, carta.logo);
    return r;
}

} // namespace vx::nfe
