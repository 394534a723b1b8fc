#pragma once

#include "core/db/ConnectionInfo.h"
#include "core/util/QtForward.h"
#include "fiscal/nfe/envio/EnvioDaNotaFiscal.h"

#include <QList>
#include <QObject>
#include <functional>
#include <memory>

namespace vx::nfe {

class TVIVoNFe;

// The background queue of the documents issued offline: on a thread of its
// own, with its own connection and fiscal component, it settles them with
// the authority at every interval (and when asked), and tells the counter
// how many still wait.
class FilaDeContingencia : public QObject
{
    Q_OBJECT
public:
    struct Ambiente
    {
        TVendrixDbConnectionInfo conexao;
        TT_EMP empresaAtual;
        TT_CONFIG config;
        TerminalFiscal terminal;
        DocumentosEmContingencia documentos = DocumentosEmContingencia::NFCe;
        // Settings of the component beyond an invoice's own (trusted
        // authorities, the wait between receipt queries).
        std::function<void(TVIVoNFe &componente)> prepararComponente;
        // The PDF copy beside the XML of each document the queue had
        // authorised, as an invoice authorised at once gets it; run on the
        // queue's thread, its failure only logged.
        std::function<void(const TT_NFS &nota)> copiaEmPdf;
    };

    explicit FilaDeContingencia(Ambiente ambiente, int intervaloMs = 60000, QObject *parent = nullptr);
    ~FilaDeContingencia() override;

    // The first pass at once, or only after the first interval.
    void Iniciar(bool passarAgora = true);
    bool Iniciada() const { return bool(m_thread); }
    void Parar();
    // One pass now, besides the interval's.
    void ProcessarAgora();

signals:
    // After every pass: the documents that still wait, oldest first.
    void PendentesAtualizados(const QList<vx::nfe::NotaEmContingencia> &pendentes);
    // Before that, when the pass had documents authorised: their rows
    // (AUTOCOD), for their DANFE and mail.
    void NotasAutorizadas(const QList<int> &autocods);

private:
    class Trabalho;
    Ambiente m_ambiente;
    int m_intervalo;
    std::unique_ptr<QThread> m_thread;
    Trabalho *m_trabalho = nullptr;
};

} // namespace vx::nfe

Q_DECLARE_METATYPE(vx::nfe::NotaEmContingencia)
