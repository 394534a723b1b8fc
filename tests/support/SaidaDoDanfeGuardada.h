#pragma once

#include "core/report/DisplayList.h"
#include "fiscal/nfe/danfe/VIVoNFeDANFeRL.h"

#include <QList>
#include <QStringList>

namespace vx::test {

// The DANFE and DANFCe jobs of the print reports with their texts, kept
// instead of shown or printed.
class SaidaDoDanfeGuardada final : public nfe::TSaidaDANFe
{
public:
    struct Trabalho
    {
        bool visualizado = false;
        QStringList textos;
    };
    void Visualizar(const report::Document &doc, const Opcoes &) override { guardar(true, doc); }
    void Imprimir(const report::Document &doc, const Opcoes &) override { guardar(false, doc); }
    QList<Trabalho> trabalhos;

private:
    void guardar(bool visualizado, const report::Document &doc)
    {
        Trabalho t{visualizado, {}};
        for (const report::DisplayPage &p : doc.pages)
            t.textos += p.texts();
        trabalhos << t;
    }
};

} // namespace vx::test
