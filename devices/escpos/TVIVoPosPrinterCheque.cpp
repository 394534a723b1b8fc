#include "devices/escpos/TVIVoPosPrinter.h"

#include "core/util/Currency.h"
#include "core/util/Numbers.h"

#include <QThread>

namespace vx::devices {

namespace {

// Millimetres of the cheque to dots of the cheque station.
constexpr double PontosPorMmX = 5.65;
constexpr double PontosPorMmY = 6.2;
constexpr int PassosDaEspera = 10;
constexpr ulong PassoDaEsperaMs = 50;

const QStringList &nomesDosMeses()
{
    static const QStringList meses{QStringLiteral("Janeiro"), QStringLiteral("Fevereiro"), QStringLiteral("Março"),
                                   QStringLiteral("Abril"),   QStringLiteral("Maio"),      QStringLiteral("Junho"),
                                   QStringLiteral("Julho"),   QStringLiteral("Agosto"),    QStringLiteral("Setembro"),
                                   QStringLiteral("Outubro"), QStringLiteral("Novembro"),  QStringLiteral("Dezembro")};
    return meses;
}

} // namespace

QString TVIVoPosPrinter::GetLeituraCheque()
{
    GravarLog(QStringLiteral("GetLeituraCheque"));
    return m_posPrinter->LeituraCheque();
}

QByteArray TVIVoPosPrinter::iniciarModoPaginaCheque()
{
    ConfigModoPagina.EspacoEntreLinhas = 0;
    ConfigModoPagina.Direcao = TVIVoPosDirecao::dirBaixoParaTopo;
    ConfigModoPagina.Esquerda = 0;
    ConfigModoPagina.Topo = 0;
    ConfigModoPagina.Largura = 540;
    ConfigModoPagina.Altura = 858;
    return m_posPrinter->Cmd.LigaModoPagina + m_posPrinter->ComandoConfiguraModoPagina();
}

QByteArray TVIVoPosPrinter::comandoTextoPosicionadoCheque(const QString &texto, QPoint pos, QPoint dimensao)
{
    const int x = int(qMax(dimensao.x() - pos.x(), 1) * PontosPorMmX);
    const int y = int(qMax(dimensao.y() - pos.y(), 1) * PontosPorMmY);
    return m_posPrinter->ComandoPosicionaModoPagina(QPoint(x, y)) +
           m_tags.DecodificarTagsFormatacao(CodificarPaginaDeCodigo(texto)) + m_posPrinter->Cmd.PuloDeLinha;
}

bool TVIVoPosPrinter::aguardarCheque(TVIVoPosOperacaoCheque operacao)
{
    if (!PodeLerDaPorta() || TemCheque() != 1)
        return false;
    TVIVoPosPrinterStatus status = LerStatusImpressora();
    if (!status.contem(stAguardandoSlip))
        return false;
    m_cancelarCheque = false;
    bool cancelar = false;
    auto avisar = [&](TVIVoPosOperacaoCheque op) {
        if (OnAguardarCheque)
            OnAguardarCheque(status, op, cancelar);
        cancelar = cancelar || m_cancelarCheque;
    };
    while (!cancelar && !status.contem(stTOF)) {
        avisar(operacao);
        for (int i = 0; i < PassosDaEspera && !cancelar; ++i) {
            QThread::msleep(PassoDaEsperaMs);
            avisar(TVIVoPosOperacaoCheque::agcSleep);
        }
        if (!cancelar)
            status = LerStatusImpressora();
    }
    bool concluido = false;
    if (cancelar) {
        bool ignorado = false;
        if (OnAguardarCheque)
            OnAguardarCheque(status, TVIVoPosOperacaoCheque::agcCancelado, ignorado);
        EjetarCheque();
    } else {
        avisar(TVIVoPosOperacaoCheque::agcConcluido);
        concluido = true;
    }
    m_cancelarCheque = false;
    return concluido;
}

void TVIVoPosPrinter::ImprimirCheque(int CodBanco, const vx::Currency &AValor, const QDate &ADataEmissao,
                                     const QString &AFavorecido, const QString &ACidade, const QString &AComplemento,
                                     bool LerCMC7, int SegundosEspera)
{
    GravarLog(QStringLiteral("ImprimirCheque( %1, %2, %3, %4, %5, %6, %7, %8 )")
                  .arg(CodBanco)
                  .arg(AValor.toString(2))
                  .arg(ADataEmissao.toString(QStringLiteral("dd/MM/yyyy")), AFavorecido, ACidade, AComplemento,
                       LerCMC7 ? QStringLiteral("LerCMC7") : QStringLiteral("NaoLerCMC7"))
                  .arg(SegundosEspera));
    if (TemCheque() == 0)
        throw EPosPrinterException(QStringLiteral("Sem Impressora de Cheques"));
    const bool lerCmc7 = LerCMC7 && PodeLerDaPorta() && TemMICR() == 1;
    Buffer.Clear();
    ImprimirCmd(m_posPrinter->ComandoCarregaCheque(lerCmc7, SegundosEspera));
    if (lerCmc7) {
        if (!aguardarCheque(TVIVoPosOperacaoCheque::agcImpressao))
            return;
        try {
            const int lido = BancoDoCMC7(GetLeituraCheque());
            if (lido != CodBanco) {
                CodBanco = lido;
                GravarLog(QStringLiteral("   Usando CodBanco %1, lido do CMC7").arg(CodBanco));
            }
        } catch (const std::exception &) {
            // the bank given by the caller stays
        }
    }
    const TVIVoPosCheque *cheque = m_cheques.FindPosCheque(CodBanco, true);
    if (!cheque)
        throw EPosPrinterException(QStringLiteral("Erro ao ler coordenadas do Banco: %1").arg(CodBanco));
    if (cheque->CodBanco != CodBanco)
        GravarLog(QStringLiteral("   Banco %1 nao encontrado, usando Banco: %2").arg(CodBanco).arg(cheque->CodBanco));

    const QPoint dim = m_cheques.Dimensao;
    // Payee, city and complement are data, never tagged text.
    QByteArray cmd = iniciarModoPaginaCheque();
    cmd += comandoTextoPosicionadoCheque(u'#' + AValor.toString(2) + u'#', cheque->Valor, dim);
    cmd += comandoTextoPosicionadoCheque(u'#' + EscaparTexto(ValorPorExtenso(AValor)) + u'#', cheque->Extenso, dim);
    cmd += comandoTextoPosicionadoCheque(EscaparTexto(AFavorecido), cheque->Favorecido, dim);
    cmd += comandoTextoPosicionadoCheque(EscaparTexto(ACidade), cheque->Cidade, dim);
    cmd += comandoTextoPosicionadoCheque(QStringLiteral("%1").arg(ADataEmissao.day(), 2, 10, QLatin1Char('0')),
                                         cheque->Dia, dim);
    cmd += comandoTextoPosicionadoCheque(nomesDosMeses().value(ADataEmissao.month() - 1), cheque->Mes, dim);
    cmd += comandoTextoPosicionadoCheque(QStringLiteral("%1").arg(ADataEmissao.year(), 4, 10, QLatin1Char('0')),
                                         cheque->Ano, dim);
    cmd += comandoTextoPosicionadoCheque(EscaparTexto(AComplemento), cheque->Complemento, dim);
    cmd += m_posPrinter->Cmd.ImprimePagina + m_posPrinter->Cmd.DesligaModoPagina + m_posPrinter->Cmd.PuloDePagina;
    ImprimirCmd(cmd);
}

void TVIVoPosPrinter::ImprimirTextoCheque(int X, int Y, const QString &AString, bool AguardaCheque, int SegundosEspera)
{
    GravarLog(QStringLiteral("ImprimirTextoCheque( %1, %2, %3 )").arg(X).arg(Y).arg(AString));
    if (TemCheque() == 0)
        throw EPosPrinterException(QStringLiteral("Sem Impressora de Cheques"));
    Buffer.Clear();
    ImprimirCmd(m_posPrinter->ComandoCarregaCheque(false, SegundosEspera));
    if (AguardaCheque && PodeLerDaPorta() && !aguardarCheque(TVIVoPosOperacaoCheque::agcImpressao))
        return;
    ImprimirCmd(iniciarModoPaginaCheque() + comandoTextoPosicionadoCheque(AString, QPoint(X, Y), m_cheques.Dimensao) +
                m_posPrinter->Cmd.ImprimePagina + m_posPrinter->Cmd.DesligaModoPagina + m_posPrinter->Cmd.PuloDePagina);
}

void TVIVoPosPrinter::EjetarCheque()
{
    GravarLog(QStringLiteral("EjetarCheque"));
    ImprimirCmd(m_posPrinter->ComandoEjetarCheque());
    m_cancelarCheque = true;
}

QString TVIVoPosPrinter::LerCMC7(bool AguardaCheque, int SegundosEspera)
{
    GravarLog(QStringLiteral("LerCMC7"));
    if (!PodeLerDaPorta())
        throw EPosPrinterException(QStringLiteral("Leitura de Informações não disponível na porta: ") +
                                   NomeDoTipo(m_device.DeviceType()));
    if (TemMICR() == 0)
        throw EPosPrinterException(QStringLiteral("Sem leitor MICR"));
    ImprimirCmd(m_posPrinter->ComandoLerCMC7(0));
    if (AguardaCheque)
        aguardarCheque(TVIVoPosOperacaoCheque::agcLerCMC7);
    return GetLeituraCheque();
}

} // namespace vx::devices
