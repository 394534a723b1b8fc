#pragma once

#include "core/util/QtForward.h"
#include "registers/auxiliary/RelatoriosDeCadastro.h"

#include <QDialog>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::registers {

// "Relatório de Fornecedores": the supplier list's filter, its preview and
// its export, and the renaming of a city in every supplier.
class TF_ConsRelFor final : public QDialog
{
    Q_OBJECT
public:
    explicit TF_ConsRelFor(shell::IContextoDoMenu &contexto, QWidget *dono = nullptr);
    ~TF_ConsRelFor() override;

    FiltroDeFornecedores Filtro() const;
    void VisualizarClick();
    void ExcelClick();
    void CorrigirCidadeClick();
    // The city list again: "< Todos >" and the suppliers' cities.
    void Cidades();
    // Asks the new name of a city; a test puts its answer in place.
    std::function<std::optional<QString>(const QString &cidade)> PerguntarNovaCidade;

    QComboBox *cbCidade = nullptr, *cbGrupo = nullptr;
    QRadioButton *rbCodigo = nullptr, *rbNome = nullptr, *rbCidade = nullptr;
    QLineEdit *edInicial = nullptr, *edFinal = nullptr;
    QCheckBox *chkInativos = nullptr;
    QPushButton *btCorrigir = nullptr, *btVisualizar = nullptr, *btExcel = nullptr, *btFechar = nullptr;

private:
    shell::IContextoDoMenu &m_contexto;
};

// The register lists the menu prints at once: each builds its report on
// the main connection and hands it to the preview; the preview window is
// returned (null when the report could not be built, its message shown).
QWidget *VisualizarListaDeVendedores(shell::IContextoDoMenu &contexto);
QWidget *VisualizarListaDeGruposDeProdutos(shell::IContextoDoMenu &contexto);

} // namespace vx::registers
