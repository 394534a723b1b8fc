#pragma once

#include "core/util/QtForward.h"
#include "registers/rentals/CadastroDePropriedades.h"

#include <QDialog>
#include <QHash>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::registers {

// The register of one kind of rental property (equipment, vehicles, real
// estate): its fields come from the kind's field table, with the code and
// owner lookups, the four photos and save and delete.
class TF_CadastroDePropriedade final : public QDialog
{
    Q_OBJECT
public:
    TF_CadastroDePropriedade(shell::IContextoDoMenu &contexto, rentals::TipoDePropriedade tipo, QWidget *dono = nullptr);
    ~TF_CadastroDePropriedade() override;

    void LimparCampos();
    void CarregarListas();
    void edtCodigoExit();
    void DonoExit();
    void SalvarClick();
    void ExcluirClick();
    void BuscarCep();
    // The slot (0 to 3) takes the PNG file; it is written with the next save.
    bool EscolherFoto(int slot, const QString &arquivo);

    QTabWidget *pgc = nullptr;
    QLineEdit *edtCodigo = nullptr;
    QLabel *lbDono = nullptr;
    QPushButton *BitBtn1 = nullptr, *btnSalvar = nullptr, *BitBtn3 = nullptr, *BitBtn5 = nullptr;
    QLabel *Imagens[4] = {};
    // The field's control by its column.
    QHash<QString, QWidget *> Campos;

protected:
    void showEvent(QShowEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void mostrar(const QVariantMap &registro);
    void abrirCadastro(const rentals::CampoDoCadastro &campo);
    QVariantMap valores() const;

    shell::IContextoDoMenu &m_contexto;
    const rentals::CadastroDoTipo &m_cadastro;
    QList<std::optional<QByteArray>> m_fotos;
    bool m_mostrado = false;
};

} // namespace vx::registers
