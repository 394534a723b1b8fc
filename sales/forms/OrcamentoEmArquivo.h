#pragma once

#include "core/ui/WidgetDialogService.h"
#include "core/util/ArquivoGravado.h"
#include "devices/escpos/TImpressaoDoDM.h"

#include <QString>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::sales {

// A quote printout written to a file and opened in the desktop's viewer:
// each layout reads the recorded quote, writes it and answers the file.
class OrcamentoEmArquivo : public devices::IRelatorioDeOrcamento
{
public:
    // The quote of T_ORC's CDORC and CDEMP. vx::Error when it cannot be read
    // or written; the file is the previous one then.
    void ImprimirOrcamento(const TT_ORC &T_ORC) final { ImprimirOrcamentoComLogo(T_ORC, 0); }
    // With the logo and letterhead of `empresaDoLogo` where the layout has
    // them (0: the quote's own company).
    void ImprimirOrcamentoComLogo(const TT_ORC &T_ORC, int empresaDoLogo) final
    {
        m_arquivo = Gravar(T_ORC, empresaDoLogo);
        AbrirArquivoGravado(m_arquivo);
    }
    // Where the last one was written.
    QString arquivo() const { return m_arquivo; }

protected:
    explicit OrcamentoEmArquivo(shell::IContextoDoMenu &contexto) : m_contexto(contexto) {}
    virtual QString Gravar(const TT_ORC &T_ORC, int empresaDoLogo) = 0;

    shell::IContextoDoMenu &m_contexto;

private:
    QString m_arquivo;
};

} // namespace vx::sales
