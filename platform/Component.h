// TObject and TComponent: the base of every component, and who frees whom.
#pragma once

#include <functional>
#include <string>
#include <vector>

class TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject() = default;
};

class TComponent;

// The window back-end's side of one component. Components tell it when
// something a person can see has changed; headless, no component has one.
class ComponentPeer {
 public:
  virtual ~ComponentPeer() = default;
  virtual void Changed() = 0;
  // The component is being destroyed: forget it.
  virtual void ComponentDestroyed() {}
};

// A component belongs to its owner, which frees it. The owner frees its
// components in the reverse order of their creation, as C++ frees members, so
// a component can still use the ones made before it while it is destroyed.
class TComponent : public TObject {
 public:
  explicit TComponent(TComponent* owner);
  ~TComponent() override;

  TComponent* Owner() const { return owner_; }
  const std::vector<TComponent*>& Components() const { return components_; }
  int ComponentCount() const { return static_cast<int>(components_.size()); }
  // The owned component with that name, or none.
  TComponent* FindComponent(const std::string& name) const;

  std::string Name;

  // The back-end attaches itself here; it must outlive the component or detach.
  void SetPeer(ComponentPeer* peer) { peer_ = peer; }
  ComponentPeer* Peer() const { return peer_; }

 protected:
  // Tells the back-end, if any, that a visible property has changed.
  void Changed() {
    if (peer_ != nullptr) peer_->Changed();
  }

 private:
  void Insert(TComponent* component) { components_.push_back(component); }
  void Remove(TComponent* component);

  TComponent* owner_ = nullptr;
  std::vector<TComponent*> components_;
  ComponentPeer* peer_ = nullptr;
};

// The usual shape of a peer: attached to its one component from its
// construction, detached again when it is destroyed first, and told (through
// ComponentGone) when the component goes first, after which it holds none.
// Every back-end's views and timers derive from PeerOf below, so attaching
// and detaching is written once.
class AttachedPeer : public ComponentPeer {
 public:
  AttachedPeer(const AttachedPeer&) = delete;
  AttachedPeer& operator=(const AttachedPeer&) = delete;
  ~AttachedPeer() override {
    if (attached_ != nullptr && attached_->Peer() == this) attached_->SetPeer(nullptr);
  }
  void ComponentDestroyed() final {
    attached_ = nullptr;
    ComponentGone();
  }

 protected:
  explicit AttachedPeer(TComponent& component) : attached_(&component) { component.SetPeer(this); }
  TComponent* Attached() const { return attached_; }
  // The component has been destroyed; the peer stops using it.
  virtual void ComponentGone() {}

 private:
  TComponent* attached_;
};

// An AttachedPeer of a component of class C.
template <typename C>
class PeerOf : public AttachedPeer {
 protected:
  explicit PeerOf(C& component) : AttachedPeer(component) {}
  // The component, or null once it has been destroyed.
  C* component() const { return static_cast<C*>(Attached()); }
};

using TNotifyEvent = std::function<void(TObject* Sender)>;
